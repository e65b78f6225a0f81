#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Texture;
}

namespace engine::ui {

/// Typefaces, each standing in for what those before it lack, and the atlas of their glyphs drawn so far.
class Font {
public:
    struct Glyph {
        Rect pixels;  ///< From the pen, on the baseline.
        Rect uv;
    };

    /// A missing or corrupt file is logged and left out.
    explicit Font(const std::vector<std::string>& paths);
    ~Font();

    /// In ems. It is not hinted, so text breaks alike on every screen.
    float advance(char32_t character) const;

    /// Drawn at `size` pixels to the em, and grown by `outline` pixels. None when the atlas has no room for it.
    std::optional<Glyph> glyph(char32_t character, float size, float outline);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    /// Forgets every glyph, to make room.
    void clear_atlas();

private:
    struct Faces;

    std::optional<Glyph> draw(char32_t character, long size, long outline);
    /// The bottom left texel of a free rectangle.
    std::optional<std::pair<int, int>> allocate(int width, int height);

    std::unique_ptr<Faces> faces_;
    std::shared_ptr<Texture> atlas_;
    std::map<std::tuple<char32_t, long, long>, Glyph> glyphs_;  ///< By character, size and outline in 64ths of a pixel.
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
};

}  // namespace engine::ui
