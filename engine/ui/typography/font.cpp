/*
 * Measures characters in ems from the first typeface that has them, and draws them on demand into
 * one shared atlas texture. A request for a glyph looks in the cache by character, size and
 * outline; on a miss FreeType rasterises it, a shelf allocator finds a place, and the bitmap is
 * copied in with a border round it. What was drawn stays cached until the atlas is cleared, which
 * resets the cache, the shelves and the texels together. Running out of room is reported to the
 * caller, who can clear the atlas and ask again.
 */
#include "engine/ui/typography/font.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::ui {
namespace {

constexpr int atlas_size = 2048;
/// Ems added to every stroke: the boldest cut is still slender for young readers.
constexpr float extra_weight = 0.022f;

using OwnedGlyph = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

/// FreeType replaces a glyph through its address.
template <class Change>
bool replace(OwnedGlyph& glyph, Change change) {
    // The change may free the old glyph and store another at the address, so ownership is given up
    // before the call and whatever is there afterwards is taken back.
    FT_Glyph raw = glyph.release();
    const FT_Error error = change(&raw);
    glyph.reset(raw);
    return error == 0;
}

}  // namespace

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::vector<FT_Face> faces;

    // The stroker was made from the library and has to go before it; closing the library also
    // closes the faces opened through it.
    ~Faces() {
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    /// What no face has is the last one's empty box.
    std::pair<FT_Face, FT_UInt> find(char32_t character) const {
        // Index 0 is FreeType's answer for a character that the face lacks, so the search goes on
        // to the next face.
        for (FT_Face face : faces) {
            if (const FT_UInt index = FT_Get_Char_Index(face, character)) return {face, index};
        }
        return {faces.empty() ? nullptr : faces.back(), 0};
    }

    OwnedGlyph rasterize(char32_t character, long size, long outline) const {
        OwnedGlyph glyph(nullptr, FT_Done_Glyph);
        const auto [face, index] = find(character);
        // Sizes are in 64ths of a point, and at 72 dots per inch a point is a pixel: 1280 means 20
        // pixels to the em.
        if (!face || FT_Set_Char_Size(face, 0, size, 72, 72) != 0) return glyph;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return glyph;
        FT_Outline_Embolden(&face->glyph->outline, std::lround(static_cast<float>(size) * extra_weight));

        FT_Stroker_Set(stroker, outline, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        const bool drawn = replace(glyph, [&](FT_Glyph* raw) {
            FT_Error error = FT_Get_Glyph(face->glyph, raw);
            if (!error && outline > 0) error = FT_Glyph_Stroke(raw, stroker, true);
            return error ? error : FT_Glyph_To_Bitmap(raw, FT_RENDER_MODE_NORMAL, nullptr, true);
        });
        if (!drawn) glyph.reset();
        return glyph;
    }
};

Font::Font(const std::vector<std::string>& paths) : faces_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces_->library) != 0 || FT_Stroker_New(faces_->library, &faces_->stroker) != 0) {
        throw std::bad_alloc();
    }
    for (const std::string& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(faces_->library, path.c_str(), 0, &face) == 0 && FT_IS_SCALABLE(face)) {
            faces_->faces.push_back(face);
        } else {
            log_error("Cannot read the font {}", path);
        }
    }
}

Font::~Font() = default;

float Font::advance(char32_t character) const {
    const auto [face, index] = faces_->find(character);
    FT_Fixed units = 0;
    // A character that has no width of its own, such as a combining mark, gets no extra weight
    // either. Others get half of it: 500 of 1000 units give 0.511 ems.
    if (!face || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) != 0 || units == 0) return 0;
    return static_cast<float>(units) / face->units_per_EM + extra_weight / 2;
}

std::optional<Font::Glyph> Font::glyph(char32_t character, float size, float outline) {
    const std::tuple key{character, std::lround(size * 64), std::lround(outline * 64)};
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;
    const std::optional<Glyph> drawn = draw(character, std::get<1>(key), std::get<2>(key));
    // Having no room is not remembered, so the same request can succeed once the atlas has been
    // cleared.
    if (drawn) glyphs_.emplace(key, *drawn);
    return drawn;
}

std::optional<Font::Glyph> Font::draw(char32_t character, long size, long outline) {
    if (!atlas_) atlas_ = std::make_shared<Texture>(TextureSpec{atlas_size, atlas_size, PixelFormat::alpha8});
    const OwnedGlyph owned = faces_->rasterize(character, size, outline);
    if (!owned) return Glyph{};
    const auto& glyph = *reinterpret_cast<FT_BitmapGlyph>(owned.get());
    const int width = static_cast<int>(glyph.bitmap.width), height = static_cast<int>(glyph.bitmap.rows);
    // A space has no bitmap, yet an empty Glyph counts as a success: it is cached and takes no
    // room, unlike the empty optional that means a full atlas.
    if (width == 0 || height == 0) return Glyph{};

    // An empty texel all round lets the edges fade when the quad lies between pixels.
    const auto corner = allocate(width + 2, height + 2);
    if (!corner) return {};
    const auto [x, y] = *corner;
    const std::span<std::uint8_t> texels = atlas_->edit_bytes();
    for (int row = 0; row < height; ++row) {
        // FreeType's rows run from the top down, the atlas's from the bottom up. For 12 rows
        // placed at y = 0, row 0 goes to texel row 12 and row 11 to texel row 1, which leaves 0
        // and 13 as the border.
        const int offset = (y + height - row) * atlas_size + x + 1;
        std::copy_n(glyph.bitmap.buffer + static_cast<std::ptrdiff_t>(row) * glyph.bitmap.pitch, width,
                    texels.begin() + offset);
    }
    const auto rect = [&](int left, int bottom, float scale) {
        return Rect{float(left) * scale, float(bottom) * scale, float(width + 2) * scale, float(height + 2) * scale};
    };
    return Glyph{rect(glyph.left - 1, glyph.top - height - 1, 1), rect(x, y, 1.0f / atlas_size)};
}

std::optional<std::pair<int, int>> Font::allocate(int width, int height) {
    if (shelf_x_ + width > atlas_size) {
        shelf_x_ = 0;
        // The next shelf starts above the tallest glyph of this one, and its own height begins
        // again at 0.
        shelf_y_ += std::exchange(shelf_height_, 0);
    }
    if (width > atlas_size || shelf_y_ + height > atlas_size) return {};
    shelf_height_ = std::max(shelf_height_, height);
    return std::pair(std::exchange(shelf_x_, shelf_x_ + width), shelf_y_);
}

void Font::clear_atlas() {
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    // draw() writes a bitmap but not its border, so old texels left here would show round the
    // edges of new glyphs. Rectangles handed out earlier no longer hold their glyphs.
    if (atlas_) std::ranges::fill(atlas_->edit_bytes(), 0);
}

}  // namespace engine::ui
