#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

#include "engine/physics/queries.h"

namespace engine::physics {

/// Bullet's narrow phase, with its exact test of a sphere against a box in place of the iterative one.
class NarrowPhase {
public:
    NarrowPhase();
    ~NarrowPhase();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};

private:
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphere_box_, box_sphere_;
};

/// A Bullet world, set up for toy blocks and fast balls.
class Dynamics {
public:
    /// A ball at 50 units a second moves half its radius in a substep. Bullet's own continuous collision would keep it
    /// out of thin walls too, but takes its bounce.
    static constexpr int substeps = physics_substeps;
    static constexpr float substep = physics_substep;

    using ContactHandler = std::function<void(const btPersistentManifold&)>;

    /// In each substep, `on_contact` sees every pair of shapes that are at least very near, before the solver acts.
    explicit Dynamics(ContactHandler on_contact);
    ~Dynamics();

    void add(btRigidBody& body);
    void remove(btRigidBody& body);
    void run_substep();

    /// Whether the two surfaces meet at this point by the end of the substep.
    static bool closes(const btPersistentManifold& manifold, const btManifoldPoint& point);

private:
    class BulletWorld;

    NarrowPhase narrow_phase_;
    bt32BitAxisSweep3 broad_phase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<BulletWorld> world_;
};

}  // namespace engine::physics
