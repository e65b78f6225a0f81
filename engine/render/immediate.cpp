/*
 * Turns a batch into an indexed mesh and draws it with the rendering camera's view. Listeners of
 * on_draw hear of the batch first, so they are told even when there is no view and nothing is
 * drawn.
 */
#include "engine/render/immediate.h"

#include "engine/render/gpu/draw.h"
#include "engine/render/pipeline/camera_pass.h"

namespace engine::immediate {

void draw(const Batch& batch, const Material& material) {
    on_draw()(batch, material);
    const PropertyBlock* view = CameraPass::current_view();
    if (!view) return;

    // Indexed by Primitive, so the order must match that enum. The last index plus one is the
    // number of corners: the second quad takes vertices 4 to 7 as 4, 5, 6, 4, 6, 7. Vertices left
    // over at the end are dropped.
    static const std::vector<std::uint32_t> patterns[] = {{0, 1}, {0, 1, 2}, {0, 1, 2, 0, 2, 3}};
    const auto& pattern = patterns[static_cast<int>(batch.primitive)];
    const std::uint32_t corners = pattern.back() + 1;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t first = 0; first + corners <= batch.vertices.size(); first += corners) {
        for (const std::uint32_t corner : pattern) indices.push_back(first + corner);
    }
    std::vector<gpu::Vertex> vertices;
    for (const auto& [position, color] : batch.vertices) {
        vertices.push_back({.position = position, .normal = Vec3::up, .color = to_rgba8(color), .uv = position.xy()});
    }

    const bool is_flat = batch.space == Space::unit_square;
    PropertyBlock own;
    if (is_flat) own.set_matrix("u_view_projection", Mat4::orthographic(0, 1, 0, 1, -1, 1));
    gpu::draw({.material = material, .own = &own, .view = view, .two_sided = true, .ignores_depth = is_flat}, vertices,
              indices, batch.primitive == Primitive::lines);
}

Event<const Batch&, const Material&>& on_draw() {
    static Event<const Batch&, const Material&> event;
    return event;
}

}  // namespace engine::immediate
