#include "engine/render/pipeline/shadow_map.h"

#include <GLES3/gl3.h>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/draw.h"

namespace engine {
namespace {

constexpr int side = 1024;

void draw_casters(std::span<const DrawItem* const> casters, const Mat4& view_projection) {
    static const Material depth(Shader::find("depth"));
    PropertyBlock view;
    view.set_matrix("u_view_projection", view_projection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4);
    for (const DrawItem* item : casters) {
        gpu::draw({.material = depth, .model = item->matrix, .view = &view, .two_sided = item->material->two_sided},
                  *item->mesh, item->sub_mesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace

class ShadowMap::DepthTexture : public Texture {
public:
    gpu::Handle framebuffer{gpu::Handle::Kind::framebuffer};

    DepthTexture() : Texture({side, side}, NoPixels{}) {
        handle_ = gpu::Handle(gpu::Handle::Kind::texture);
        glBindTexture(GL_TEXTURE_2D, handle_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, side, side);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        const gpu::TargetScope target(framebuffer, side, side);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, handle_, 0);
    }
};

ShadowMap::ShadowMap() : still_(std::make_shared<DepthTexture>()), all_(std::make_shared<DepthTexture>()) {}

ShadowMap::~ShadowMap() = default;

Mat4 ShadowMap::clip_space_of(const Light& sun) {
    const float radius = sun.shadow_radius;
    return Mat4::orthographic(-radius, radius, -radius, radius, -2.5f * radius, 2 * radius) *
           inverse(Mat4::from_pose(sun.object().position(), sun.object().rotation()));
}

void ShadowMap::update(const Light& sun, std::span<const DrawItem> items, PropertyBlock& uniforms) {
    const float radius = sun.shadow_radius;
    const Mat4 view_projection = clip_space_of(sun);
    std::vector<const DrawItem*> still, moving;
    std::vector<Caster> still_now, moving_now;
    for (const DrawItem& item : items) {
        if (!item.casts_shadows || !item.is_solid() || !sun.layers.contains(item.layer) ||
            !item.may_show(view_projection))
            continue;
        (item.material->still ? still : moving).push_back(&item);
        (item.material->still ? still_now : moving_now)
            .push_back({item.mesh->revision(), item.sub_mesh, view_projection * item.matrix, item.material->two_sided});
    }

    if (drawn_still_ != still_now) {
        const gpu::TargetScope target(still_->framebuffer, side, side);
        glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
        draw_casters(still, view_projection);
        drawn_still_ = std::move(still_now);
        drawn_moving_.reset();
    }
    if (!moving.empty() && drawn_moving_ != moving_now) {
        gpu::copy_framebuffer(still_->framebuffer, all_->framebuffer, side, side, GL_DEPTH_BUFFER_BIT);
        const gpu::TargetScope target(all_->framebuffer, side, side);
        draw_casters(moving, view_projection);
        drawn_moving_ = std::move(moving_now);
    }

    uniforms.set_texture("u_shadow_map", moving.empty() ? still_ : all_);
    uniforms.set_matrix("u_shadow_matrix", Mat4::from_pose(Vec3::one / 2, {}, Vec3::one / 2) * view_projection);
    uniforms.set_vector("u_shadow_settings", {1.f / side, 2 * radius / side, sun.shadow_strength});
}

}  // namespace engine
