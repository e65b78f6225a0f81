/*
 * Gives physics tests a recording component and a fixture with ready-made bodies. A test spawns
 * bodies, adds a Witness, steps the world and reads what the callbacks have written down.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/queries.h"
#include "tests/support/world_test.h"

namespace engine {

/// Writes down what physics tells it: "enter Ball", "trigger exit Ball".
struct Witness : Component {
    std::vector<std::string> events;  ///< Without the stays.
    // Shared by collisions and triggers, so an object that has both cannot tell them apart here.
    int stays = 0;
    Vec3 relative_velocity;  ///< This and the rest are of the latest contact to begin.
    ContactPoint point;
    std::string own_collider;

    void on_collision_enter(const Collision& collision) override {
        events.push_back("enter " + collision.other.name());
        relative_velocity = collision.relative_velocity;
        // Takes the first contact point, so an enter must come with at least one.
        point = collision.contacts.front();
        own_collider = collision.own_collider.object().name();
    }
    void on_collision_stay(const Collision&) override { ++stays; }
    void on_collision_exit(const Collision& collision) override { events.push_back("exit " + collision.other.name()); }
    void on_trigger_enter(Collider& other) override { events.push_back("trigger enter " + other.object().name()); }
    void on_trigger_stay(Collider&) override { ++stays; }
    void on_trigger_exit(Collider& other) override { events.push_back("trigger exit " + other.object().name()); }
};

/// One frame is one physics step.
class PhysicsTest : public support::WorldTest {
protected:
    // At 50 frames a second a step lasts 0.02 seconds: a speed of 31.6 covers 0.632 in each.
    PhysicsTest() { Clock::set_frame_rate(50); }

    // Its top is at y 0, so a block placed at y 1 rests on it exactly.
    Ref<Object> ground() { return spawn("{name: Ground, position: [0, -1, 0], BoxCollider: {size: [200, 2, 200]}}"); }

    Ref<Object> block(Vec3 position) {
        const auto object = spawn("{name: Block, Rigidbody: {}, BoxCollider: {size: 2}}");
        // Spawned at the origin and moved before any step, so no contact arises there.
        object->set_position(position);
        return object;
    }

    /// Weightless, and of radius 0.5.
    Ref<Rigidbody> ball(Vec3 position, Vec3 velocity = {}) {
        const auto object = spawn("{name: Ball, Rigidbody: {use_gravity: false}, SphereCollider: {bounce: 0.5}}");
        object->set_position(position);
        object->get<Rigidbody>()->velocity = velocity;
        return object->get<Rigidbody>();
    }
};

}  // namespace engine
