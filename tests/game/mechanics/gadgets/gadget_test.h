#pragma once

#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"
#include "game/mechanics/helpers/physics_utilities.h"
#include "tests/support/world_test.h"

namespace support {

/// Stands at the end of a wire and counts.
struct Counter : game::GO_IActivatable {
    int activations = 0, ends = 0;

    void activate(game::IActivator*) override { ++activations; }
    void on_activation_end(bool) override { ++ends; }
};

/// A level's floor, without the game around it.
class GadgetTest : public WorldTest {
protected:
    using Vec3 = engine::Vec3;
    using Thing = engine::Ref<engine::Object>;

    /// Replaces the last level. `children` is a map of objects, indented; one named "Counter" is there already.
    void build(const std::string& children) {
        engine::destroy_now(level);
        level = spawn(R"(
children:
  Ground: {BoxCollider: {size: [160, 4, 134], center: [0, -2, 53], friction: 0.8}}
  Counter: {Counter: {}})" +
                      children);
        step(3);
    }

    engine::Object& thing(std::string_view name) const { return *level->find_descendant(name); }
    template <class T>
    T& part(std::string_view name) const {
        return *thing(name).get<T>();
    }
    int count(std::string_view name = "Counter") const { return part<Counter>(name).activations; }
    void work(std::string_view name) const { part<game::GO_IActivatable>(name).activate(nullptr); }

    Thing rock(Vec3 position, Vec3 velocity = {}, bool falls = true) const {
        const Thing made = instantiate(engine::Template::load("kit/rock"), {.parent = level, .position = position});
        engine::Rigidbody& body = *made->get<engine::Rigidbody>();
        body.kinematic = false;
        body.use_gravity = falls;
        body.velocity = velocity;
        return made;
    }

    /// As the catapult would, through `point`.
    Thing shoot_at(Vec3 point) const {
        constexpr Vec3 cup{0, 4.7f, -0.4f};
        return rock(cup, game::Physics_Utilities::compute_launch_velocity(cup, point, 45, engine::gravity));
    }

    /// How near the object's path comes to a point in the next seconds.
    float closest_pass(const Thing& flier, Vec3 point, double seconds) {
        float closest = 1e9f;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            const Vec3 from = flier->position();
            step();
            const Vec3 way = flier->position() - from;
            const float share = way == Vec3::zero ? 0 : engine::clamp01(dot(point - from, way) / dot(way, way));
            closest = std::min(closest, distance(from + way * share, point));
        }
        return closest;
    }

    Thing level;
};

}  // namespace support
