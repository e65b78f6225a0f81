#include "engine/render/sprite_renderer.h"

#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace engine {

void SpriteRenderer::describe(Describe<SpriteRenderer>& type) {
    type.extends<Renderer>();
    type.field("sprite", &SpriteRenderer::sprite);
    type.field("faces_camera", &SpriteRenderer::faces_camera);
}
ENGINE_TYPE(SpriteRenderer);

std::shared_ptr<Material> SpriteRenderer::default_material() const { return Material::from_data("unlit_alpha"); }

Mat4 SpriteRenderer::picture_matrix() const {
    const Vec2 size = sprite->size() / sprite->pixels_per_unit, center = (Vec2::one / 2 - sprite->pivot) * size;
    return Mat4::from_pose({center.x, center.y, 0}, {}, {size.x, size.y, 1});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {object().position(), {}};
    return Bounds{{}, {1, 1, 0}}.transformed(object().local_to_world() * picture_matrix());
}

Renderer::Shape SpriteRenderer::shape_for(const Camera& camera) {
    if (!sprite) return {};
    if (!quad_) quad_ = Mesh::from_data("quad");
    const Vec3 position = object().position(), scale = object().world_scale();
    const Vec3 beside = position + camera.object().right() * scale.x / sprite->pixels_per_unit;
    const float pixel_size = distance(camera.world_to_screen(position).xy(), camera.world_to_screen(beside).xy());
    properties.set_texture("_MainTex", sprite->texture(std::min(pixel_size, 4.f)));

    const Mat4 pose =
        faces_camera ? Mat4::from_pose(position, camera.object().rotation(), scale) : object().local_to_world();
    return {quad_.get(), pose * picture_matrix()};
}

}  // namespace engine
