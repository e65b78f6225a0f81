#include "engine/physics/internal/dynamics.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/internal/fixture.h"

namespace engine::physics {
namespace {

constexpr float world_radius = 2000;  ///< Beyond it things still collide, only more slowly.
constexpr int max_bodies = 4096;
constexpr int solver_iterations = 20;
constexpr float touch_tolerance = 0.005f;
constexpr float slowest_bounce = 3;  ///< Units a second. Anything slower comes to rest.
constexpr float creep_speed = 0.1f;  ///< Units, plus radians, a second.

const btCollisionShape& collider_shape(const btCollisionObjectWrapper* wrapper) {
    // One triangle of a mesh is a shape of its own, inside the collider's.
    while (!wrapper->getCollisionShape()->getUserPointer()) wrapper = wrapper->m_parent;
    return *wrapper->getCollisionShape();
}

/// Bullet knows one surface for each body, and we one for each collider. Also notes which part of each body is touched.
bool describe_new_point(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                        const btCollisionObjectWrapper* wrapper1, int, int) {
    const btCollisionShape& shape0 = collider_shape(wrapper0);
    const btCollisionShape& shape1 = collider_shape(wrapper1);
    const auto& a = *static_cast<const Fixture*>(shape0.getUserPointer());
    const auto& b = *static_cast<const Fixture*>(shape1.getUserPointer());
    point.m_combinedFriction = (a.friction + b.friction) / 2;
    point.m_combinedRestitution = std::max(a.bounce, b.bounce);
    point.m_index0 = shape0.getUserIndex();
    point.m_index1 = shape1.getUserIndex();
    return true;
}

float speed_of_approach(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    auto velocity_at = [](const btCollisionObject* object, const btVector3& position) {
        const btRigidBody& body = *btRigidBody::upcast(object);
        return body.getVelocityInLocalPoint(position - body.getCenterOfMassPosition());
    };
    return point.m_normalWorldOnB.dot(velocity_at(manifold.getBody1(), point.m_positionWorldOnB) -
                                      velocity_at(manifold.getBody0(), point.m_positionWorldOnA));
}

/// The solver lets a body use up the gap that is left and takes that off its bounce, which would then depend on where
/// in a substep it arrives.
void close_gaps_before_bounces(btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.m_combinedRestitution == 0 || point.getDistance() <= 0) continue;
        if (speed_of_approach(manifold, point) > slowest_bounce && Dynamics::closes(manifold, point)) {
            point.setDistance(0);
        }
    }
}

}  // namespace

NarrowPhase::NarrowPhase()
    : sphere_box_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      box_sphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()) {
    box_sphere_->m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphere_box_.get());
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, box_sphere_.get());
    dispatcher.registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphere_box_.get());
    dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, box_sphere_.get());
}

NarrowPhase::~NarrowPhase() = default;

class Dynamics::BulletWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    ContactHandler on_contact;

private:
    /// Kinematic bodies are given their velocities.
    void saveKinematicState(btScalar) override {}

    /// What the solver leaves unsolved makes a stack creep until it topples, so a weight that hardly moves is kept in
    /// place. Unlike a sleeping body it keeps its velocity, and whatever really drives it soon shows.
    void integrateTransforms(btScalar seconds) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            const float motion = body->getLinearVelocity().length() + body->getAngularVelocity().length();
            if (motion >= creep_speed || body->getGravity().isZero()) integrateTransformsInternal(&body, 1, seconds);
        }
    }

    void solveConstraints(btContactSolverInfo& settings) override {
        for (int i = 0; i < getDispatcher()->getNumManifolds(); ++i) {
            btPersistentManifold& manifold = *getDispatcher()->getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0) continue;
            close_gaps_before_bounces(manifold);
            on_contact(manifold);
        }
        btDiscreteDynamicsWorld::solveConstraints(settings);
    }
};

// Sweep and prune, since Bullet's tree arranges itself by heap addresses, and with it the order of the contacts.
Dynamics::Dynamics(ContactHandler on_contact)
    : broad_phase_(btVector3(-1, -1, -1) * world_radius, btVector3(1, 1, 1) * world_radius, max_bodies, nullptr, true),
      world_(std::make_unique<BulletWorld>(&narrow_phase_.dispatcher, &broad_phase_, &solver_,
                                           &narrow_phase_.configuration)) {
    gContactAddedCallback = describe_new_point;
    world_->on_contact = std::move(on_contact);

    btContactSolverInfo& settings = world_->getSolverInfo();
    settings.m_numIterations = solver_iterations;
    settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    settings.m_restitutionVelocityThreshold = slowest_bounce;
    // Pushing overlapping bodies apart must not add to their speed.
    settings.m_splitImpulsePenetrationThreshold = -touch_tolerance;
}

Dynamics::~Dynamics() = default;

void Dynamics::add(btRigidBody& body) {
    // The broad phase does not check: one of its handles is a sentinel.
    if (world_->getNumCollisionObjects() >= max_bodies - 1) throw std::length_error("too many bodies and colliders");
    constexpr int loose = btBroadphaseProxy::DefaultFilter, held = btBroadphaseProxy::StaticFilter;
    const bool is_held = body.isStaticOrKinematicObject();
    world_->addRigidBody(&body, is_held ? held : loose, is_held ? loose : loose | held);
    // Sleeping would freeze slow balls, and leave blocks hanging when their support is gone.
    body.forceActivationState(DISABLE_DEACTIVATION);
}

void Dynamics::remove(btRigidBody& body) { world_->removeRigidBody(&body); }

void Dynamics::run_substep() { world_->stepSimulation(substep, 0); }

bool Dynamics::closes(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    return point.getDistance() - std::max(0.0f, speed_of_approach(manifold, point)) * substep <= touch_tolerance;
}

}  // namespace engine::physics
