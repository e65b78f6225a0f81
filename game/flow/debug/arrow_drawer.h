#pragma once

#include "engine/base/color.h"

/// Arrows in the world, for developers. One without length draws nothing.
namespace game::ArrowDrawer {

/// Among the gizmos: in their current colour, or in its own.
void draw_gizmo(engine::Vec3 start_point, engine::Vec3 end_point, float head_radius);
void draw_gizmo(engine::Vec3 start_point, engine::Vec3 end_point, engine::Color color, float head_radius);

/// For every camera, in this frame.
void draw_debug(engine::Vec3 start_point, engine::Vec3 end_point, engine::Color color, float head_radius);

}  // namespace game::ArrowDrawer
