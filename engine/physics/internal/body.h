#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/internal/fixture.h"

namespace engine::physics {

class Dynamics;

/// One Bullet body: a `Rigidbody` with its colliders, or one collider of the scenery.
class Body {
public:
    explicit Body(Rigidbody& source) : rigidbody(source), object(source.object()) {}
    explicit Body(const Fixture& scenery) : object(scenery.collider->object()), scenery_id(scenery.id) {}
    ~Body() { leave(); }
    Body(const Body&) = delete;

    static Body& of(const btCollisionObject& bullet) { return *static_cast<Body*>(bullet.getUserPointer()); }

    // A step, in order.

    /// Makes the fixture a part of it for this step.
    void claim(Fixture& fixture) { claimed_.push_back(&fixture); }
    bool has_claims() const { return !claimed_.empty(); }
    /// Takes over what scripts and animations have changed.
    void read_scene(Dynamics& dynamics);
    void after_substep(int substeps_done);
    void write_scene();

    /// Forgets all that was simulated; it joins again in the next step.
    void leave();

    Fixture& part(int index) const { return *parts_[index].fixture; }
    bool joined() const { return bullet_ != nullptr; }
    bool dynamic() const { return rigidbody && !rigidbody->kinematic; }

    const Ref<Rigidbody> rigidbody;
    const Ref<Object> object;
    const std::optional<std::uint64_t> scenery_id;

private:
    struct Part {
        std::shared_ptr<Fixture> fixture;
        int revision;
        btTransform pose;  ///< Relative to the object.
    };

    bool same_parts() const;
    bool follow_parts(const btTransform& object_pose);
    void join(Dynamics& dynamics, const btTransform& object_pose);
    btVector3 center_of_mass() const;
    btCollisionShape& assemble_shape();
    void measure_inertia();
    void place(const btTransform& pose);
    void note_pose();
    void drive_dynamic();
    void drive_kinematic(const btTransform& target, bool moved);

    std::vector<Fixture*> claimed_;
    std::vector<Part> parts_;
    std::unique_ptr<btCollisionShape> assembly_;
    std::unique_ptr<btRigidBody> bullet_;
    Dynamics* dynamics_ = nullptr;

    btVector3 center_{0, 0, 0};        ///< Of mass, relative to the object. Bullet's body has its origin there.
    btVector3 unit_inertia_{1, 1, 1};  ///< For a mass of 1.
    Vec3 seen_position_;               ///< The object's pose after the latest step: any other was set by somebody.
    Quat seen_rotation_;
    std::optional<btTransform> sweep_target_;
};

}  // namespace engine::physics
