#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/render/mesh.h"

/// Developers' markings in the world. They show only while `visible` is set, which F3 toggles in the window.
namespace engine::gizmos {

inline bool visible = false;
inline Color color = Color::white;
/// Applied to everything drawn. It and `color` are reset before `Component::on_draw_gizmos`.
inline Mat4 matrix;

/// Each shows for this frame, and may be called at any time in it.
void line(Vec3 from, Vec3 to);
void wire_cube(Vec3 center, Vec3 size);
void sphere(Vec3 center, float radius);
void mesh(std::shared_ptr<Mesh> mesh, Vec3 position, Quat rotation, Vec3 scale);

/// In world space and its own colour, for `seconds` of game time and at least this frame.
void debug_line(Vec3 from, Vec3 to, Color color, float seconds = 0);

}  // namespace engine::gizmos
