/*
 * Draws the depth of the sun's casters into a chain of textures and hands the topmost one in use
 * to the shaders. An update filters and sorts the items, asking the tracks which casters have
 * rested long enough, then goes through the layers from the bottom up. A layer compares the sun's
 * matrix, its casters' records and the version of the layer below with those it was last drawn
 * from, and is redrawn on a difference. The order matters, since a redraw raises the version that
 * the next layer checks.
 */
#include "engine/render/pipeline/shadow_map.h"

#include <GLES3/gl3.h>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/draw.h"

namespace engine {
namespace {

// The reach of the shadow taps in still_layer.cpp is worked out with the same 1024, so the two
// must change together.
constexpr int side = 1024;

void draw_casters(std::span<const DrawItem* const> casters, const Mat4& view_projection) {
    static const Material depth(Shader::find("depth"));
    PropertyBlock view;
    view.set_matrix("u_view_projection", view_projection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, by slope and by a constant, so that a lit surface
    // does not shadow itself.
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
        // Sampling gives the result of a depth comparison instead of the depth, so shaders must
        // read this through a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        const gpu::TargetScope target(framebuffer, side, side);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, handle_, 0);
    }
};

ShadowMap::ShadowMap()
    : still_{std::make_shared<DepthTexture>()},
      settled_{std::make_shared<DepthTexture>()},
      moving_{std::make_shared<DepthTexture>()} {}

ShadowMap::~ShadowMap() = default;

// The near bound is negative, so the sun's object stands inside the box and not at its end. With a
// radius of 10 the box is 20 wide, 20 high and 45 deep.
Mat4 ShadowMap::clip_space_of(const Light& sun) {
    const float radius = sun.shadow_radius;
    return Mat4::orthographic(-radius, radius, -radius, radius, -2.5f * radius, 2 * radius) *
           inverse(Mat4::from_pose(sun.object().position(), sun.object().rotation()));
}

bool ShadowMap::has_settled(const DrawItem& item, const ItemRecord& record, bool counted) {
    if (item.loose) return false;
    // Only looks the track up and writes nothing, so a drawing apart leaves the count as it was.
    if (!counted) {
        const auto found = tracks_.find({item.properties, item.mesh, item.sub_mesh});
        return found != tracks_.end() && found->second.record == record &&
               updates_ - found->second.changed >= settling_updates;
    }
    const auto [found, is_new] = tracks_.try_emplace({item.properties, item.mesh, item.sub_mesh});
    Track& track = found->second;
    // A change starts the wait again: a caster that last changed in update 5 counts as settled
    // from update 25 on. This also resets `seen`, so the next line must come after it.
    if (is_new || track.record != record) track = {record, updates_};
    track.seen = updates_;
    return updates_ - track.changed >= settling_updates;
}

void ShadowMap::update(const Light& sun, std::span<const DrawItem> items, PropertyBlock& uniforms, bool counted) {
    if (counted) ++updates_;
    const float radius = sun.shadow_radius;
    const Mat4 view_projection = clip_space_of(sun);
    std::vector<const DrawItem*> still, settled, moving;
    Casters still_now{view_projection, {}}, settled_now{view_projection, {}}, moving_now{view_projection, {}};
    for (const DrawItem& item : items) {
        if (!item.casts_shadows || !item.is_solid() || !sun.layers.contains(item.layer) ||
            !item.may_show(view_projection))
            continue;
        const ItemRecord record = record_of(item);
        const bool is_still = item.material->still;
        const bool is_settled = !is_still && has_settled(item, record, counted);
        (is_still ? still : is_settled ? settled : moving).push_back(&item);
        (is_still ? still_now : is_settled ? settled_now : moving_now).records.push_back(record);
    }
    // A caster not met in this update, even one that only left the sun's box, loses its track and
    // must settle anew when it returns.
    if (counted) std::erase_if(tracks_, [&](const auto& entry) { return entry.second.seen != updates_; });

    // Each layer but the first is left out while it holds nothing.
    const Layer* below = nullptr;
    const auto draw_layer = [&](Layer& layer, std::span<const DrawItem* const> casters, Casters& now) {
        if (below && casters.empty()) return;
        // If the still layer goes from version 1 to 2, the settled one still holds 1 here and is
        // drawn again, though its own casters are the same.
        const std::pair<const Layer*, int> over{below, below ? below->version : 0};
        if (layer.drawn != now || layer.over != over) {
            if (below)
                gpu::copy_framebuffer(below->texture->framebuffer, layer.texture->framebuffer, side, side,
                                      GL_DEPTH_BUFFER_BIT);
            const gpu::TargetScope target(layer.texture->framebuffer, side, side);
            // Only the bottom layer is cleared, to the farthest depth; for the others the copy has
            // already replaced the old contents.
            if (!below) glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
            draw_casters(casters, view_projection);
            layer.drawn = std::move(now);
            layer.over = over;
            ++layer.version;
        }
        below = &layer;
    };
    draw_layer(still_, still, still_now);
    draw_layer(settled_, settled, settled_now);
    draw_layer(moving_, moving, moving_now);

    // Never null, as the bottom layer is not skipped even when it has no casters.
    uniforms.set_texture("u_shadow_map", below->texture);
    // Takes clip space from -1..1 to the 0..1 of texture coordinates and stored depth.
    uniforms.set_matrix("u_shadow_matrix", Mat4::from_pose(Vec3::one / 2, {}, Vec3::one / 2) * view_projection);
    uniforms.set_vector("u_shadow_settings", {1.f / side, 2 * radius / side, sun.shadow_strength});
}

}  // namespace engine
