/*
 * Runs a physics step: it refreshes the fixtures, has Bullet advance by substeps, writes the
 * results back, looks for overlaps with triggers and then delivers the callbacks. Each solid
 * fixture with a shape is claimed by a body, either its rigidbody's or a scenery body made on
 * demand. Contacts come in during the substeps through a handler given to the Bullet world, while
 * overlaps are looked for once, at the final poses. Casts leave that world alone and test the
 * fixtures one by one.
 */
#include "engine/physics/internal/physics_system.h"

#include <algorithm>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/prober.h"
#include "engine/physics/internal/touches.h"

namespace engine::physics {
namespace {

int depth_of(const Object& object) { return object.parent() ? depth_of(*object.parent()) + 1 : 0; }

}  // namespace

PhysicsSystem::PhysicsSystem()
    : prober_(std::make_unique<Prober>()),
      contacts_(std::make_unique<Touches>()),
      overlaps_(std::make_unique<Touches>()) {
    // Only sets a mark; the world is replaced at the start of the next step that has bodies.
    world().on_scene_loaded.add(*this, [this](Scene&) { dynamics_stale_ = true; });
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::add(Rigidbody& rigidbody) { bodies_.push_back(std::make_unique<Body>(rigidbody)); }

void PhysicsSystem::remove(Rigidbody& rigidbody) {
    std::erase_if(bodies_, [&](const auto& body) { return body->rigidbody == &rigidbody; });
    // Also true of an empty list, so the removal of the last body marks the world as stale.
    if (std::ranges::none_of(bodies_, &Body::joined)) dynamics_stale_ = true;
}

void PhysicsSystem::add(Collider& collider) {
    fixtures_.push_back(std::make_shared<Fixture>(collider, next_fixture_id_++));
}

// Touches may still share ownership of the fixture, so its collider reference is emptied before
// the list lets go of it. Delivery passes over a pair with an empty collider.
void PhysicsSystem::remove(Collider& collider) {
    const auto found = std::ranges::find_if(fixtures_, [&](const auto& held) { return held->collider == &collider; });
    if (found == fixtures_.end()) return;
    (*found)->collider = {};
    fixtures_.erase(found);
}

std::optional<RayHit> PhysicsSystem::cast(Ray ray, float radius, float max_distance, LayerMask layers) {
    // The box around the whole path, widened by the radius: 10 units along x from 0 with a radius
    // of 1 spans -1 to 11 in x.
    const Vec3 end = ray.at(max_distance), skin = Vec3::one * radius;
    const btVector3 low = to_bullet(component_min(ray.origin, end) - skin);
    const btVector3 high = to_bullet(component_max(ray.origin, end) + skin);

    std::optional<RayHit> nearest;
    for (const auto& fixture : fixtures_) {
        // A collider enabled since the last step has no shape yet, and gets it here so that it can
        // be hit at once.
        if (!fixture->ever_refreshed()) fixture->refresh();
        if (fixture->trigger || !fixture->may_touch(low, high)) continue;
        if (!layers.contains(fixture->collider->object().layer())) continue;
        const auto hit = prober_->cast(*fixture, ray, radius, max_distance);
        // Strictly nearer, so of two hits at the same distance the collider enabled first wins.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

template <class Visit>
void PhysicsSystem::for_each_body(Visit visit) {
    for (const auto& body : scenery_) visit(*body);
    for (const auto& body : bodies_) visit(*body);
}

void PhysicsSystem::simulate() {
    // Done even when there are no bodies, because casts rely on these shapes and poses.
    for (const auto& fixture : fixtures_) fixture->refresh();
    if (!bodies_.empty()) {
        // The mark is cleared as it is read. It starts out set, so the first step with a body
        // makes the world before anything uses it.
        if (std::exchange(dynamics_stale_, false)) renew_dynamics();
        read_scene();
        for (int done = 1; done <= Dynamics::substeps; ++done) {
            dynamics_->run_substep();
            for (const auto& body : bodies_) body->after_substep(done);
        }
        write_scene();
        // Has to follow the writing back, which moves the fixtures of rigidbodies to where the
        // step has left them.
        find_overlaps();
        if (any_in_flight()) Clock::stir();
    }
    // Delivery runs without bodies too: nothing was recorded then, so pairs that touched in the
    // step before get their exit.
    overlaps_->deliver();
    contacts_->deliver();
}

void PhysicsSystem::renew_dynamics() {
    // The scenery is dropped and the bodies leave while the old world still stands; the assignment
    // below then destroys it.
    scenery_.clear();
    for (const auto& body : bodies_) body->leave();
    dynamics_ = std::make_unique<Dynamics>([this](const auto& manifold) { contacts_->add_contact(manifold); });
}

// Claims come first, because scenery left without any is dropped before the remaining bodies read
// the scene.
void PhysicsSystem::read_scene() {
    for (const auto& fixture : fixtures_) {
        if (fixture->shape() && !fixture->trigger) body_for(*fixture).claim(*fixture);
    }
    std::erase_if(scenery_, [](const auto& body) { return !body->has_claims(); });
    for_each_body([&](Body& body) { body.read_scene(*dynamics_); });
}

Body& PhysicsSystem::body_for(Fixture& fixture) {
    if (fixture.rigidbody) {
        const auto found = std::ranges::find(bodies_, fixture.rigidbody, [](const auto& b) { return b->rigidbody; });
        if (found != bodies_.end()) return **found;
    }
    // Scenery is matched by fixture number, so a collider that is enabled again gets a new body
    // with its new number.
    const auto found = std::ranges::find(scenery_, fixture.id, [](const auto& body) { return *body->scenery_id; });
    return found != scenery_.end() ? **found : *scenery_.emplace_back(std::make_unique<Body>(fixture));
}

void PhysicsSystem::write_scene() {
    // Parents first, or a body would be dragged along by the one above it.
    std::vector<std::pair<int, Body*>> by_depth;
    for (const auto& body : bodies_) by_depth.emplace_back(depth_of(*body->object), body.get());
    // A stable sort keeps bodies of equal depth in the order in which they were enabled.
    std::ranges::stable_sort(by_depth, {}, [](const auto& entry) { return entry.first; });
    for (const auto& [depth, body] : by_depth) body->write_scene();

    for (const auto& fixture : fixtures_) {
        if (fixture->rigidbody) fixture->follow_object();
    }
}

bool PhysicsSystem::any_in_flight() const {
    return std::ranges::any_of(bodies_, [](const auto& body) {
        return body->dynamic() && body->rigidbody->active_and_enabled() &&
               (length(body->rigidbody->velocity) > flying_speed ||
                length(body->rigidbody->angular_velocity) > flying_turn);
    });
}

void PhysicsSystem::find_overlaps() {
    for (const auto& trigger : fixtures_) {
        if (!trigger->trigger) continue;
        for (const auto& other : fixtures_) {
            // Comparing rigidbodies also rules out pairs in which neither side has one, as both
            // references are then empty: a fixed trigger does not report fixed scenery.
            if (other->trigger || !trigger->may_touch(*other) || other->rigidbody == trigger->rigidbody) continue;
            if (prober_->overlap(*trigger, *other)) overlaps_->add_overlap(*trigger, *other);
        }
    }
}

}  // namespace engine::physics
