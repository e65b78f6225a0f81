#pragma once

#include <optional>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

/// Units a second squared. Far gentler than the real thing, under which a toy falls too fast for the eye to follow.
inline constexpr Vec3 gravity{0, -40, 0};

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
