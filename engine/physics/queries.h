#pragma once

#include <optional>

#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

/// Units a second squared. Far gentler than the real thing, under which a toy falls too fast for the eye to follow.
inline constexpr Vec3 gravity{0, -40, 0};

/// The physics takes this many steps of its own in each fixed step. In each, a body's speed changes and then it moves.
inline constexpr int physics_substeps = 4;
inline constexpr float physics_substep = Clock::fixed_step / physics_substeps;

/// How much further than the ideal curve a body in free fall under an acceleration has dropped after so many seconds,
/// as the physics' steps move it by the speed that each has just reached.
inline float fall_below_curve(Vec3 acceleration, float seconds) {
    return length(acceleration) * physics_substep / 2 * seconds;
}

struct RayHit {
    Ref<Collider> collider;
    Vec3 point, normal;  ///< On the collider's surface.
    float distance = 0;  ///< How far the ray, or the sphere's centre, travelled.
};

// Each finds the nearest collider as things stood after the latest step, and passes over triggers and whatever it
// starts inside. Asking changes nothing in the simulation.

std::optional<RayHit> raycast(Ray ray, float max_distance = 1000, LayerMask layers = LayerMask::all());
std::optional<RayHit> sphere_cast(Ray ray, float radius, float max_distance, LayerMask layers = LayerMask::all());

}  // namespace engine
