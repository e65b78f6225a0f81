#pragma once

#include <optional>

#include "engine/physics/internal/dynamics.h"
#include "engine/physics/internal/fixture.h"
#include "engine/physics/queries.h"

namespace engine::physics {

/// Answers questions about fixtures apart from the simulation, which must not depend on who asked what, and when.
class Prober {
public:
    bool overlap(Fixture& a, Fixture& b) { return depth(a.probe(), b.probe()) > 0; }
    /// Of a ray when the radius is 0.
    std::optional<RayHit> cast(Fixture& target, Ray ray, float radius, float max_distance);

private:
    /// How far the two reach into each other; 0 when they are apart.
    float depth(btCollisionObject& a, btCollisionObject& b);

    NarrowPhase narrow_phase_;
    btSimpleBroadphase broad_phase_{1};
    btCollisionWorld empty_world_{&narrow_phase_.dispatcher, &broad_phase_, &narrow_phase_.configuration};
};

}  // namespace engine::physics
