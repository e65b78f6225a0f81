#pragma once

#include "engine/physics/rigidbody.h"

/// Throws bodies on to targets, for the gadgets.
namespace game::Physics_Utilities {

/// Zero when the target cannot be reached at that angle. Only the vertical part of `gravity` counts.
engine::Vec3 compute_launch_velocity(engine::Vec3 start, engine::Vec3 end, float up_angle_deg, engine::Vec3 gravity);

/// Sets the body free and sends it off.
void launch(engine::Rigidbody& projectile, const engine::Object& target, float up_angle_deg);

/// The same at the end of the frame, after the body has been displaced and put under `world`, or made a root without
/// one. Nothing happens when the body or the target has gone meanwhile, or the body is a rock that was recalled.
engine::Routine launch(engine::Ref<engine::Rigidbody> projectile, engine::Ref<engine::Object> target,
                       float up_angle_deg, engine::Vec3 initial_local_displacement, engine::Ref<engine::Object> world);

/// Runs that routine on `host`.
void launch_routine(engine::Component& host, engine::Ref<engine::Rigidbody> projectile,
                    engine::Ref<engine::Object> target, float up_angle_deg, engine::Vec3 initial_local_displacement,
                    engine::Ref<engine::Object> world);

}  // namespace game::Physics_Utilities
