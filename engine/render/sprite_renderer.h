#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// An unlit picture in its object's x-y plane, seen from both sides.
///
///     SpriteRenderer: {sprite: {image: art/kit/target.svg, pixels_per_unit: 64}, color: "#ffffffc0"}
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    bool faces_camera = false;

    static void describe(Describe<SpriteRenderer>& type);

    Bounds bounds() const override;
    Shape shape_for(const Camera& camera) override;

private:
    std::shared_ptr<Material> default_material() const override;
    /// From the unit quad to the picture, about its pivot.
    Mat4 picture_matrix() const;

    std::shared_ptr<Mesh> quad_;
};

}  // namespace engine
