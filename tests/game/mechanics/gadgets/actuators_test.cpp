/*
 * Builds a small level from text, sets a gadget going by name and checks where its moving part
 * stands after a stretch of game time. A test calls build(), which replaces the level, then as a
 * rule work() to activate and run_for() or step() to let time pass. The expected places and times
 * follow from the settings in the level text, so the two have to be changed together.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh.h"
#include "game/flow/audio/audio_manager.h"
#include "game/mechanics/gadgets/actuators/cogwheel_colliders_setupper.h"
#include "game/mechanics/gadgets/actuators/engine.h"
#include "tests/game/mechanics/gadgets/gadget_test.h"

namespace {

using namespace game;
using support::near;

class ActuatorTest : public support::GadgetTest {
protected:
    bool busy(std::string_view path) const { return engine::read_path(fmt::format("{}.activated", path)).as_bool(); }
    // Taken as a difference of angles, so that an expected 360 agrees with a table whose yaw reads
    // 0.
    float yaw_error(float expected) const { return engine::delta_angle(expected, thing("Table").euler().y); }
};

// Two trips are four travels of one second each, so the whole takes four seconds. The loop follows
// the first three ends, 4, 0 and 4, and the wait after it covers the last return.
TEST_F(ActuatorTest, APistonMakesItsTripsOnTimeEndsExactlyAndPushesItsLoad) {
    build(R"(
  Piston: {use: kit/piston, with: {seconds: 1, trips: 2, reach: 4}}
  Load: {use: kit/heavy/cube, position: [1.2, 1, 0]})");
    for (int round = 0; round < 2; ++round) {
        const double start = engine::Clock::now();
        work("Piston");
        for (const float end : {4.0f, 0.0f, 4.0f}) {
            run_for(0.5);
            work("Piston");
            EXPECT_NEAR(thing("Ram").local_position().x, 2, 0.35) << "half way, and deaf to another activation";
            run_for(0.5);
            EXPECT_NEAR(thing("Ram").local_position().x, end, 0.05);
        }
        ASSERT_TRUE(run_until([&] { return !busy("Ram:LinearActuator"); }));
        EXPECT_NEAR(engine::Clock::now() - start, 4, 0.1);
        step(5);
        EXPECT_TRUE(near(thing("Ram").local_position(), Vec3::zero, 1e-5f));
    }
    EXPECT_GT(thing("Load").position().x, 4.9);
}

TEST_F(ActuatorTest, AGadgetSetGoingBringsTheFullFrameRateBack) {
    engine::Clock::set_calm_frame_rate(30);
    build("\n  Piston: {use: kit/piston, with: {seconds: 2, trips: 0, reach: 4}}");
    run_for(1);
    EXPECT_TRUE(engine::Clock::calm());
    work("Piston");
    step();
    EXPECT_FALSE(engine::Clock::calm());
}

// The travel takes 2 seconds and is halted after 1.5, which leaves 0.5. The second activation gets
// 0.6 seconds, enough for the rest but far too little for a whole travel begun anew.
TEST_F(ActuatorTest, ATravelThatWasCutShortIsFinishedInTheTimeLeft) {
    build("\n  Piston: {use: kit/piston, with: {seconds: 2, trips: 0, reach: 4}}");
    work("Piston");
    run_for(1.5);
    part<GO_IActivatable>("Piston").on_activation_end(true);
    const Vec3 halted = thing("Ram").local_position();
    run_for(1);
    EXPECT_EQ(thing("Ram").local_position(), halted);
    work("Piston");
    run_for(0.6);
    EXPECT_TRUE(near(thing("Ram").local_position(), {4, 0, 0}, 1e-5f));
}

TEST_F(ActuatorTest, ALiftCarriesItsLoadFromStopToStopAndTurnsRound) {
    build(R"(
  Lift: {use: kit/lift, with: {stops: [[0, 1, 0], [0, 4, 0], [4, 7, 0]]}}
  Load: {use: kit/key, position: [0, 2, 0]})");
    const Vec3 stops[] = {{0, 1, 0}, {0, 4, 0}, {4, 7, 0}};
    // An activation at an end stop moves nothing and just turns the direction round, which is why
    // 2 and 0 come twice in a row: up to 2, stay, down to 0, stay, and up again.
    for (const int stop : {1, 2, 2, 1, 0, 0, 1}) {
        work("Lift");
        run_for(1.5);
        EXPECT_TRUE(near(thing("Platform").position(), stops[stop], 1e-4f));
        EXPECT_TRUE(near(thing("Load").position(), stops[stop] + Vec3::up, 0.3f));
    }
}

/// A piston and a lift are heard as they set off, and an engine as it is turned off.
TEST_F(ActuatorTest, GadgetsAreHeardAsTheyWork) {
    const auto audio = spawn("{use: game/audio}")->get<AudioManager>();
    const auto heard = [&](std::string_view sound) {
        return std::ranges::count_if(audio->object().get_all<engine::AudioSource>(), [&](const auto& source) {
            return source->playing() && source->clip && source->clip->name == sound;
        });
    };
    const struct {
        const char* gadget;
        const char* sound;
    } cases[] = {
        {"{use: kit/piston, with: {seconds: 1, trips: 1, reach: 4}}", "Interactive_Piston"},
        {"{use: kit/lift, with: {stops: [[0, 1, 0], [0, 4, 0]]}}", "Interactive_Piston"},
        {"{use: kit/engine, with: {running: true, works: []}}", "Interactive_Engine_Off"},
    };
    for (const auto& [gadget, sound] : cases) {
        SCOPED_TRACE(gadget);
        // The first two cases share a sound, so the earlier one must have died away before the
        // check for silence below can hold.
        ASSERT_TRUE(run_until([&] { return heard(sound) == 0; }, 5));
        build(fmt::format("\n  Gadget: {}", gadget));
        run_for(0.5);
        EXPECT_EQ(heard(sound), 0) << "before it works";
        work("Gadget");
        step();
        EXPECT_EQ(heard(sound), 1);
    }
}

TEST_F(ActuatorTest, AnArmHoldsItsPoseAndSwingsThereAndBack) {
    build(R"(
  Arm: {use: kit/arm, with: {from: [0, 20, 0], to: [0, -70, 0], move: [0, 2, 0], hinge: 0, grip: 1, seconds: 2}, position: [0, 3, 0]}
  Load: {use: kit/heavy/cube, position: [4.7, 4, -1.7]})");
    // The cube lies 5 along the plank at a yaw of 20, which is 5 cos 20 = 4.7 in x and -5 sin 20 =
    // -1.7 in z. Five seconds under this load must not turn the arm.
    run_for(5);
    EXPECT_TRUE(near(thing("Plank").rotation(), engine::Quat::from_euler(0, 20, 0)));
    // Half way between 20 and -70 is -25 in both directions. The height goes from 3 to 3 + 2 = 5
    // and back.
    for (const auto& [yaw, height] : {std::pair{-70.0f, 5.0f}, {20.0f, 3.0f}}) {
        work("Arm");
        run_for(1);
        EXPECT_TRUE(near(thing("Plank").rotation(), engine::Quat::from_euler(0, -25, 0), 3));
        run_for(1.5);
        EXPECT_TRUE(near(thing("Plank").rotation(), engine::Quat::from_euler(0, yaw, 0)));
        EXPECT_TRUE(near(thing("Plank").position(), {0, height, 0}));
        EXPECT_TRUE(near(thing("Plank").point_to_local(thing("Load").position()), {5, 1, 0}, 0.4f));
    }
}

TEST_F(ActuatorTest, NoTimeMeansAtOnceAndNoStopsMeansNever) {
    build(R"(
  Piston: {use: kit/piston, with: {seconds: 0, trips: 0, reach: 4}, position: [0, 0, 10]}
  Arm: {use: kit/arm, with: {seconds: 0, move: [0, 2, 0]}, position: [0, 5, 0]}
  Lift: {use: kit/lift, position: [20, 0, 0], children: {Platform: {LinearMultiActuator: {local_position: []}}}}
  Pulley: {use: kit/pulley, with: {seconds: 0}, position: [-20, 0, 0]})");
    EXPECT_NEAR(thing("Plank").local_position().y, 0, 1e-3);
    for (const char* name : {"Piston", "Arm", "Lift", "Sink"}) work(name);
    step(3);
    EXPECT_NEAR(thing("Ram").local_position().x, 4, 1e-4);
    EXPECT_NEAR(thing("Plank").local_position().y, 2, 1e-4);
    // An empty list of stops gives the lift nowhere to go, and it must not stay activated, waiting
    // to arrive.
    EXPECT_FALSE(busy("Lift/Platform:LinearMultiActuator"));
    EXPECT_NEAR(engine::read_path("Pulley.percentage").as_float(), 0.34, 1e-5);
}

TEST_F(ActuatorTest, ATurntableStepsByItsTwoAnglesWithoutDrift) {
    build(R"(
  Turntable: {use: kit/turntable, with: {angles: [90, 180], direction: LEFT, seconds: 2}}
  Load: {use: kit/key, position: [2.5, 2.2, 0]})");
    // The two angles take turns: 90, then 90 + 180 = 270, then 360, then 540, which is 180, then
    // 270. A small error in each step would add up over the five.
    for (const float yaw : {90.0f, 270.0f, 360.0f, 180.0f, 270.0f}) {
        work("Turntable");
        run_for(2.3);
        EXPECT_NEAR(yaw_error(yaw), 0, 0.1) << yaw;
    }
    EXPECT_TRUE(near(thing("Table").point_to_local(thing("Load").position()), {2.5f, 1, 0}, 0.4f));
}

TEST_F(ActuatorTest, AnEngineKeepsATurntableGoingAndItResumesWhereItStopped) {
    build(R"(
  Turntable: {use: kit/turntable, with: {angles: [90, 180], direction: LEFT, seconds: 1, curve: linear}}
  Motor: {use: kit/engine, with: {works: [Turntable]}, position: [10, 0, 0]})");
    work("Motor");
    run_for(1.5);
    // Linear motion makes 90 degrees in the first second and half of the 180 in the next half
    // second. At 180 degrees a second, the tolerance of 4 allows a lag of about 0.02 seconds.
    EXPECT_NEAR(yaw_error(180), 0, 4) << "no gap between two rotations";
    part<Engine>("Motor").StopEngine();
    const float stopped = thing("Table").euler().y;
    run_for(1);
    EXPECT_NEAR(yaw_error(stopped), 0, 0.01);

    // The rotation that was cut short has half a second left and ends at 90 + 180 = 270; the
    // activation after it begins the next one, of 90.
    work("Turntable");
    run_for(0.6);
    EXPECT_NEAR(yaw_error(270), 0, 0.1);
    work("Turntable");
    run_for(1.1);
    EXPECT_NEAR(yaw_error(360), 0, 0.1);
}

TEST_F(ActuatorTest, AnEngineThatIsSaidToBeOnStillWaitsForItsActivation) {
    build(R"(
  Out: {Multiplexer: {activatables: [Counter]}}
  Motor: {Engine: {output: Out, is_on: true}})");
    run_for(1);
    EXPECT_EQ(count(), 0);
    work("Motor");
    run_for(1);
    work("Motor");
    run_for(1);
    // The second activation turns the engine off, so this counts one running second. Had it run on
    // through the last second, the count would be near 100.
    EXPECT_NEAR(count(), 50, 1);
    EXPECT_EQ(part<support::Counter>("Counter").ends, 1);
}

TEST_F(ActuatorTest, ACogwheelIsSolidAtItsTeethAndOpenBetweenThem) {
    build("\n  Cog: {position: [0, 5, 0], Cogwheel_Colliders_Setupper: {in_radius: 2, out_radius: 4, cogs_number: 4}}");
    // Casts a ray from 10 out towards the axis and returns how far from the axis it hits, or 0 for
    // no hit. The steps come first so that the physics takes in colliders that have just changed.
    const auto reach_at = [&](float yaw) {
        step(2);
        const Vec3 outwards = engine::Quat::from_euler(0, yaw, 0) * Vec3::right;
        const auto hit = engine::raycast({Vec3{0, 5, 0} + outwards * 10, -outwards}, 10);
        return hit ? 10 - hit->distance : 0;
    };
    auto& cog = part<Cogwheel_Colliders_Setupper>("Cog");
    EXPECT_EQ(cog.body_collider->mesh->vertex_count(), 18);
    EXPECT_EQ(cog.body_collider->mesh->triangle_count(), 32);
    EXPECT_NEAR(reach_at(90), 4, 0.02);
    EXPECT_NEAR(reach_at(45), 2, 0.02);

    // Eight teeth stand 45 degrees apart, and 315 is 7 times 45.
    cog.cogs_number = 8;
    cog.setup();
    EXPECT_NEAR(reach_at(315), 4, 0.02);
    cog.clear();
    EXPECT_EQ(thing("Cog").child_count(), 0);
}

}  // namespace
