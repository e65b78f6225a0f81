/*
 * Queues markings on the render stage: lines as debug lines with an end time, solids as loose
 * meshes. The shared matrix and colour are applied at the call, so changing them later leaves
 * queued markings alone.
 */
#include "engine/render/gizmos.h"

#include "engine/base/value.h"

#include "engine/render/pipeline/render_system.h"

namespace engine::gizmos {

void line(Vec3 from, Vec3 to) { debug_line(matrix.transform_point(from), matrix.transform_point(to), color); }

void wire_cube(Vec3 center, Vec3 size) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 from =
            center + size * Vec3{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 to = from;
            to[axis] += size[axis];
            // Each edge is drawn only from its lower end, which makes 12 lines out of 24
            // candidates. Corner 5, binary 101, is low on y alone and draws one.
            if (!(corner >> axis & 1)) line(from, to);
        }
    }
}

void sphere(Vec3 center, float radius) { mesh(Mesh::from_data("sphere"), center, {}, Vec3::one * radius * 2); }

void mesh(std::shared_ptr<Mesh> mesh, Vec3 position, Quat rotation, Vec3 scale) {
    if (!visible) return;
    // The material stays null, and `draw_this_frame` fills in the standard one.
    LooseMesh loose{
        .mesh = std::move(mesh), .matrix = matrix * Mat4::from_pose(position, rotation, scale), .casts_shadows = false};
    loose.properties.set_color("_Color", color);
    draw_this_frame(std::move(loose));
}

void debug_line(Vec3 from, Vec3 to, Color line_color, float seconds) {
    if (visible) render_system().stage.debug_lines.push_back({from, to, line_color, Clock::now() + seconds});
}

}  // namespace engine::gizmos
