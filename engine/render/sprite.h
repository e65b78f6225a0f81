#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

namespace engine {

/// A picture for the UI or a `SpriteRenderer`. An SVG is not drawn until it is shown, and then at the size it is shown.
///
/// In data it is a path under content/, `art/ui/panel.svg`, or `{image: art/ui/panel.svg, border: 24, pivot: [0.5, 0],
/// pixels_per_unit: 100}`. An SVG can carry its own border: `<svg ... data-border="24 24 24 24">`.
class Sprite {
public:
    std::string name;
    Vec4 border;  ///< Left, bottom, right, top, in the sprite's own pixels: the parts that slicing does not stretch.
    Vec2 pivot{0.5f, 0.5f};
    float pixels_per_unit = 100;  ///< Its size in the world.

    explicit Sprite(std::shared_ptr<Texture> texture);

    /// A corrupt picture is logged, and shows nothing.
    static std::shared_ptr<Sprite> from_data(const Value& data);

    /// In its own pixels.
    Vec2 size() const { return size_; }
    /// All of the picture, sharp where each of its own pixels covers `scale` pixels of the screen.
    std::shared_ptr<Texture> texture(float scale = 1) const;

private:
    struct Drawing {
        Bytes svg;
        std::map<int, std::shared_ptr<Texture>> by_step;
    };

    static std::shared_ptr<Sprite> read(const Value& path);

    Vec2 size_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Drawing> drawing_;
};

}  // namespace engine
