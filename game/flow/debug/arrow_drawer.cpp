/*
 * Builds an arrow from two stock meshes, a cylinder for the shaft and a cone for the head, and
 * hands them to the renderer in one of two ways. Both ways get their pieces from the same helper,
 * so a gizmo and a debug arrow with equal arguments have the same shape. Nothing is kept between
 * calls.
 */
#include "game/flow/debug/arrow_drawer.h"

#include <utility>
#include <vector>

#include "engine/base/value.h"
#include "engine/render/drawing.h"
#include "engine/render/gizmos.h"
#include "engine/scene/layers.h"

namespace game::ArrowDrawer {
namespace {

using engine::Quat;
using engine::Vec3;

struct Piece {
    std::shared_ptr<engine::Mesh> mesh;  ///< Of radius 1, and reaching 2 along +z.
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The head is two radii long and ends at `end`; the shaft fills the rest. From 0 to 2 with radius
// 0.4, the shaft's z scale is (2 - 0.8) / 2 = 0.6, so it reaches 1.2, where the cone begins and
// covers the last 0.8. The shaft is a quarter as thick as the head.
std::vector<Piece> shaft_and_head(Vec3 start, Vec3 end, float radius) {
    const Vec3 along = end - start;
    // Equal points give no direction to look along or to normalise.
    if (along == Vec3::zero) return {};
    const Quat rotation = Quat::look_rotation(along);
    return {
        {engine::Mesh::from_data("debug/cylinder8"),
         start,
         rotation,
         {radius / 4, radius / 4, (length(along) - 2 * radius) / 2}},
        {engine::Mesh::from_data("debug/cone8"), end - normalized(along) * 2 * radius, rotation, Vec3::one * radius},
    };
}

}  // namespace

void draw_gizmo(Vec3 start_point, Vec3 end_point, float head_radius) {
    for (const Piece& piece : shaft_and_head(start_point, end_point, head_radius)) {
        engine::gizmos::mesh(piece.mesh, piece.position, piece.rotation, piece.scale);
    }
}

void draw_gizmo(Vec3 start_point, Vec3 end_point, engine::Color color, float head_radius) {
    // The gizmo colour is shared by whatever draws after this, so it is put back once the arrow is
    // drawn.
    const engine::Color saved = std::exchange(engine::gizmos::color, color);
    draw_gizmo(start_point, end_point, head_radius);
    engine::gizmos::color = saved;
}

void draw_debug(Vec3 start_point, Vec3 end_point, engine::Color color, float head_radius) {
    for (const Piece& piece : shaft_and_head(start_point, end_point, head_radius)) {
        engine::LooseMesh drawn;
        drawn.mesh = piece.mesh;
        drawn.matrix = engine::Mat4::from_pose(piece.position, piece.rotation, piece.scale);
        drawn.material = engine::Material::from_data("arrow_material");
        // Falls back to layer 0 in a project that has no such layer.
        drawn.layer = engine::find_layer("arrow_gizmo").value_or(0);
        drawn.properties.set_color("_Color", color);
        drawn.casts_shadows = drawn.receives_shadows = false;
        engine::draw_this_frame(std::move(drawn));
    }
}

}  // namespace game::ArrowDrawer
