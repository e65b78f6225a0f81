/*
 * Brings the ray to unit length, so that distances along it are in world units, and passes it to
 * the physics system.
 */
#include "engine/physics/queries.h"

#include "engine/physics/internal/physics_system.h"

namespace engine {

std::optional<RayHit> raycast(Ray ray, float max_distance, LayerMask layers) {
    return sphere_cast(ray, 0, max_distance, layers);
}

std::optional<RayHit> sphere_cast(Ray ray, float radius, float max_distance, LayerMask layers) {
    ray.direction = normalized(ray.direction);
    // The negated comparison turns away a NaN distance too.
    if (ray.direction == Vec3::zero || !(max_distance > 0)) return {};
    return world().system<physics::PhysicsSystem>().cast(ray, radius, max_distance, layers);
}

}  // namespace engine
