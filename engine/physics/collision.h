#pragma once

#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct ContactPoint {
    Vec3 position;  ///< In the world, on the surface of the other collider.
    Vec3 normal;    ///< Of unit length, from the other collider towards the own one.
};

/// Two colliders touching, as one of them sees it. It is valid during the callback only.
struct Collision {
    Collider& own_collider;
    Collider& other_collider;
    Object& other;              ///< The object of the other body; of scenery, the collider's own.
    Ref<Rigidbody> other_body;  ///< Empty for scenery.
    /// The other's velocity less the own one, from before the contact changed either: it points the way that the own
    /// collider is struck, as the normals do.
    Vec3 relative_velocity;
    std::span<const ContactPoint> contacts;  ///< At least one, but none on exit.
};

}  // namespace engine
