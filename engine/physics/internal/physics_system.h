#pragma once

#include <memory>
#include <vector>

#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine::physics {

class Body;
class Dynamics;
class Fixture;
class Prober;
class Touches;

/// The box around a shape, in the unscaled space of its collider's object.
Bounds local_bounds(const ColliderShape& shape);

/// What a collider counts for in its body's mass.
inline float volume(const Bounds& box) { return box.size.x * box.size.y * box.size.z; }

/// Keeps Bullet in step with the scene. The components are the truth: each step reads them, simulates, writes the
/// poses and velocities back, and only then tells anybody, so callbacks are free to change anything.
///
/// Bullet's results depend on all that its world has ever held. So that a level always plays out alike, the world is
/// made anew after a scene is loaded, and when the last body that it held has gone.
class PhysicsSystem final : public System, public Subscriber {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void add(Rigidbody& rigidbody);
    void remove(Rigidbody& rigidbody);
    void add(Collider& collider);
    void remove(Collider& collider);

    /// Of a ray when the radius is 0.
    std::optional<RayHit> cast(Ray ray, float radius, float max_distance, LayerMask layers);

    void simulate() override;

    /// What a body that is not kinematic must exceed for the frames to keep their full rate: a shot in flight, blocks
    /// that fall. Units and radians a second.
    static constexpr float flying_speed = 2, flying_turn = 0.5f;

private:
    bool any_in_flight() const;
    template <class Visit>
    void for_each_body(Visit visit);
    void renew_dynamics();
    void read_scene();
    Body& body_for(Fixture& fixture);
    void write_scene();
    void find_overlaps();

    std::unique_ptr<Dynamics> dynamics_;
    std::unique_ptr<Prober> prober_;
    std::unique_ptr<Touches> contacts_, overlaps_;
    std::vector<std::shared_ptr<Fixture>> fixtures_;  ///< In the order enabled, like the bodies.
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<std::unique_ptr<Body>> scenery_;  ///< One for each solid collider without a `Rigidbody`.
    std::uint64_t next_fixture_id_ = 0;
    bool dynamics_stale_ = true;
};

}  // namespace engine::physics
