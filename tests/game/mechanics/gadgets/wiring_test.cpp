/*
 * Wires triggers, switches and relays to Counter objects in small levels and checks how many
 * activations come out at the end, and when. Some tests send rocks into a collider, while others
 * call work() on the first gadget of a chain. The counts run on from the last build(), so expected
 * numbers within one level add up.
 */
#include <gmock/gmock.h>

#include "engine/scene/describe.h"
#include "game/flow/levels/level_manager.h"
#include "game/mechanics/gadgets/activators/collision_activator.h"
#include "game/mechanics/gadgets/activators/container_activator.h"
#include "game/mechanics/gadgets/logic/two_way_switch.h"
#include "game/mechanics/gadgets/wiring/activatable_animator.h"
#include "tests/game/mechanics/gadgets/gadget_test.h"

namespace support {
// Level text names this type, as in `Counter: {}`. The other gadget tests use it as well and have
// no such line of their own.
ENGINE_TYPE(Counter);
}

namespace {

using namespace game;
using support::Counter;
using WiringTest = support::GadgetTest;

TEST_F(WiringTest, ASwitchFiresOnlyForAHardEnoughStrikeOnItsFace) {
    const struct {
        Vec3 velocity;  ///< In the switch's own space.
        const char* settings;
        int fires;
    } cases[] = {
        {{0, 0, -1.1f}, "triggerable_colliders: [.]", 1},
        {{0, 0, -0.9f}, "triggerable_colliders: [.]", 0},
        {{0, 0, 1.1f}, "triggerable_colliders: [.]", 0},
        {{1.1f, 0, 0}, "triggerable_colliders: [.]", 0},
        {{0, -5, 0}, "triggerable_colliders: [.], flipped: true", 0},
        {{0, 0, 1.1f}, "triggerable_colliders: [.], flipped: true", 1},
        {{0, 0, -5}, "triggerable_colliders: [Ground]", 0},
        {{0, 0, -5}, "triggerable_colliders: [.], enabled: false", 0},
    };
    for (const auto& [velocity, settings, fires] : cases) {
        build(fmt::format(R"(
  Switch:
    position: [0, 5, 0]
    rotation: [0, 70, 0]
    BoxCollider: {{}}
    Collision_Activated_Activator: {{activatable: Counter, {}}})",
                          settings));
        // The velocity is turned by the switch's yaw of 70, so a face is told by the switch's own
        // axes and not the world's. Without gravity, and starting 1.3 back along its way, the ball
        // strikes at the speed given.
        const Vec3 way = thing("Switch").direction_to_world(velocity);
        const Thing ball = rock(thing("Switch").position() - normalized(way) * 1.3f, way, false);
        run_for(1);
        EXPECT_EQ(count(), fires) << settings << " at " << testing::PrintToString(velocity);
        // Keeps a case of no fires from passing merely because the ball missed: it must have lost
        // its speed along its way.
        EXPECT_LT(dot(ball->get<engine::Rigidbody>()->velocity, way), 0.01f) << "it struck";
    }
}

TEST_F(WiringTest, ContactsAndTriggersRememberOnlyTheLastCollider) {
    for (const char* activator : {"Collision_Activator", "Trigger_Activator"}) {
        build(fmt::format(R"(
  Pad:
    BoxCollider: {{size: [4, 2, 4], trigger: {}}}
    {}: {{filter: {{ball_rock: true}}, activatable: Counter}})",
                          activator[0] == 'T', activator));
        const Thing a = rock({10, 1, 0}), b = rock({20, 1, 0});
        std::vector<int> counts;
        // Each visit ends with five steps away from the pad, so that the leaving is noticed. The
        // second visit of `a` is not counted, as `a` was the last collider; after `b` it counts
        // again.
        for (const Thing& ball : {a, a, b, a}) {
            const Vec3 home = ball->position();
            ball->set_position({0, 2, 0});
            run_for(0.5);
            ball->set_position(home);
            step(5);
            counts.push_back(count());
        }
        EXPECT_THAT(counts, testing::ElementsAre(1, 1, 2, 3)) << activator;
    }
}

TEST_F(WiringTest, ATriggerRestsAfterFiringAndAnExitFiresAlways) {
    build(R"(
  Exits: {Counter: {}}
  Rested: {Counter: {}}
  Gate:
    BoxCollider: {center: [0, 5, 0], trigger: true}
    Trigger_Activator:
      filter: {ball_rock: true}
      inactiveTime: 1
      activatable: Counter
      onInactiveTimeEnd: {object: Rested, call: Counter.activate}
    Trigger_Exit_Activator: {filter: {ball_rock: true}, activatable: Exits})");
    // At a speed of 10 the rocks arrive 0.5 and then 0.8 seconds apart. The second falls into the
    // first one's rest of 1 second and the third comes after it. The third's own rest outlasts the
    // 2 seconds run, so Rested is called once.
    for (const float distance : {2.0f, 7.0f, 15.0f}) rock({-distance, 5, 0}, {10, 0, 0}, false);
    run_for(2);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("Exits"), 3);
    EXPECT_EQ(count("Rested"), 1);
}

TEST_F(WiringTest, AContainerMeasuresChangesAgainstTheLastTotalThatItReported) {
    std::string outputs, settings;
    const std::string names[] = {"on_got_fulling", "on_got_full", "on_got_unfulling", "on_got_not_full"};
    for (const std::string& name : names) {
        outputs += "\n  " + name + ": {Counter: {}, Activator: {activatable: .}}";
        settings += ", out_" + name + ": " + name;
    }
    build(outputs + "\n  Bin: {BoxCollider: {size: 20, trigger: true}, Trigger_Tracker: {}, Trigger_Activator: {}, " +
          "Container_Activator: {trigger_tracker: ., trigger_activator: ." + settings + "}}");
    const auto tally = [&] {
        step(4);
        std::string text;
        for (const std::string& name : names) text += std::to_string(count(name));
        return text;
    };
    std::vector<Thing> rocks;
    // The digits count fulling, full, unfulling and not full, in that order. The third rock makes
    // the bin full, and the fourth is not reported.
    for (const char* expected : {"1000", "2000", "3100", "3100"}) {
        rocks.push_back(rock({2.0f * static_cast<float>(rocks.size()), 0.5f, 0}));
        EXPECT_EQ(tally(), expected);
    }
    // Four rocks become three, which is the total last reported, so nothing fires. The next loss
    // leaves two, and then both of the last outputs fire, giving 3111.
    rocks[0]->set_position({30, 1, 0});
    EXPECT_EQ(tally(), "3100");
    engine::destroy(rocks[1]);
    EXPECT_EQ(tally(), "3111");
    EXPECT_EQ(part<Container_Activator>("Bin").ball_rocks_count, 2);
}

TEST_F(WiringTest, ALoopInTheWiringIsGoneRoundOnce) {
    build(R"(
  First: {Multiplexer: {activatables: [Second, Counter]}}
  Second: {Multiplexer: {activatables: [First, Second, Wait]}}
  Wait: {Delayer: {delay_seconds: 1, connected: First}}
  Itself: {Delayer: {connected: Itself}})");
    // Second passes the activation back to First and to itself. Both have to be ignored while they
    // are still under way, or the call would never return.
    work("First");
    EXPECT_EQ(count(), 1);
    // Wait sets First going again at 1, 2 and 3 seconds, which makes 1 + 3 = 4.
    run_for(3.5);
    EXPECT_EQ(count(), 4) << "through a delay, a loop is a clock";

    part<GO_IActivatable>("Wait").on_activation_end(true);
    part<GO_IActivatable>("Itself").on_activation_end(true);
    EXPECT_EQ(part<Counter>("Counter").ends, 1);
}

TEST_F(WiringTest, ADelayerPassesEachActivationOnAndWaitsOutAPause) {
    build("\n  Wait: {Delayer: {delay_seconds: 2, connected: Counter}}");
    work("Wait");
    run_for(0.5);
    work("Wait");
    // The activations are due at 2 and 2.5 seconds of game time, and the paused 5 do not count. So
    // 0.5 + 1.4 = 1.9 is too early for the first, 2.1 has it, and 2.6 has both.
    engine::Clock::set_scale(0);
    run_for(5);
    engine::Clock::set_scale(1);
    run_for(1.4);
    EXPECT_EQ(count(), 0);
    run_for(0.2);
    EXPECT_EQ(count(), 1);
    run_for(0.5);
    EXPECT_EQ(count(), 2);
}

TEST_F(WiringTest, OnlyGadgetsThatReportReachTheLevelManager) {
    spawn("GameManager: {enabled: false}");
    const auto manager = spawn("LevelManager: {enabled: false}")->get<LevelManager>();
    std::vector<std::string> reported;
    manager->onActivateObject.add(*manager,
                                  [&](GO_IActivatable& gadget) { reported.push_back(gadget.object().name()); });
    build(R"(
  Fan: {Multiplexer: {activatables: [Event, Toggle, Wait, Lever]}}
  Event: {Activatable_Event: {on_activate: Counter.activate}}
  Toggle: {Enabled_Switcher: {components: [Ground]}}
  Wait: {Delayer: {}}
  Lever:
    Animator: {states: {Down: {}, Up: {}}}
    Activatable_Animator: {animator: ., state_name: Down, secondStateName: Up})");
    for (const char* state : {"Down", "Up", "Down"}) {
        reported.clear();
        work("Fan");
        // Event and Toggle are activated too, as the counter and the ground's collider show, yet
        // they must not appear here.
        EXPECT_THAT(reported, testing::ElementsAre("Fan", "Lever"));
        EXPECT_EQ(part<engine::Animator>("Lever").state(), state);
        EXPECT_EQ(part<engine::Collider>("Ground").enabled(), state[0] == 'U');
    }
    EXPECT_EQ(count(), 3);
}

TEST_F(WiringTest, UnlockingATwoWaySwitchPutsEachFaceBackAsItWas) {
    build("\n  Switch: {use: kit/two_way_switch}");
    auto& lock = part<Switch_Disabler>("Switch");
    lock.disable_switch();
    // Locking twice must not overwrite the remembered states with two disabled ones, or unlocking
    // would leave both faces dead.
    lock.disable_switch();
    EXPECT_FALSE(lock.AB_collision_activated_activator->enabled());
    lock.toggle_switch_enabled();
    EXPECT_TRUE(lock.AB_collision_activated_activator->enabled());
    EXPECT_FALSE(lock.BA_collision_activated_activator->enabled());
}

}  // namespace
