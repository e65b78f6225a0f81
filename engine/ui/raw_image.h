#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

/// Draws a texture as it is now: a video, a camera's target, a downloaded picture.
///
///     RawImage: {texture: textures/preview, keep_aspect: true}
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;  ///< Without one it draws its colour.
    Rect uv{0, 0, 1, 1};
    bool keep_aspect = false;  ///< Fits the texture into the middle of the area.
    bool cover = false;        ///< Fills the area without stretching, and cuts off what is left over.

    static void describe(Describe<RawImage>& type);

    void paint(const Brush& brush) const override;
};

}  // namespace engine::ui
