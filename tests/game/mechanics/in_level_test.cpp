/*
 * Plays the first level through a simulated hand that moves and pulls a toy on a linked board, and
 * checks what the player would see, hit or lose. The fixture links the board before it starts the
 * level; shoot() then takes a stance, pulls, waits and lets go. The hand works in game time, so a
 * check has to follow a run_for() long enough for the pull or the flight.
 */
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/led_matrix_reset.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "simulator/hand/hand.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using engine::Vec3;
using support::near;

/// The first level, with a simulated hand on a linked board.
class InLevel : public support::GameTest {
protected:
    InLevel() {
        connect();
        // Asked through a callback and not stored, so that the hand can follow when a test changes
        // LeftHanded halfway through.
        hand().board_is_turned = [] { return controller()->LeftHanded.load(); };
        hand().set_stance({});
        start_level(0, 0);
    }

    sim::Hand& hand() { return world->system<sim::Hand>(); }

    void shoot(sim::Hand::Stance stance, float power) {
        hand().set_stance(stance);
        hand().pull(power);
        run_for(1.5);
        hand().let_go(0.06);
        run_for(0.3);
    }
};

TEST_F(InLevel, ItPlaysOutBitForBitWhateverWasPlayedBefore) {
    engine::Clock::set_frame_rate(50);
    const auto topple_the_gate = [&] {
        hand().set_stance({});
        step(10);
        start_level(0, 0);
        shoot({.aim = -17}, 0.69f);
        run_for(3);
        std::vector<engine::Mat4> poses;
        for (const auto& body : level().object().get_all_in_children<engine::Rigidbody>()) {
            poses.push_back(body->object().local_to_world());
        }
        return poses;
    };
    const auto first = topple_the_gate();
    // Makes sure that the gate fell, since a level left untouched could compare equal without
    // proving much.
    ASSERT_LT(level().object().find("Right post")->position().y, 3.5f);

    // A different shot in between changes the world, and the restart must keep no trace of it.
    shoot({.aim = 20}, 0.74f);
    run_for(1.3);
    EXPECT_TRUE(topple_the_gate() == first);
}

TEST_F(InLevel, OnlyEasyShowsWhereTheRockWillFlyAndLand) {
    for (const GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Hard}) {
        progress().gameDifficulty = difficulty;
        start_level(0, 0);
        hand().pull(0.6f);
        run_for(1.5);
        const Catapult& catapult = *level().catapult;
        EXPECT_EQ(catapult.trajectory_line_renderer->active_and_enabled(), difficulty == GameDifficulty::Easy);
        EXPECT_EQ(catapult.hit_sphere->active_and_enabled(), difficulty == GameDifficulty::Easy);
    }
}

TEST_F(InLevel, AKeyOnTheGroundLosesIt) {
    level().object().find("Key")->set_position({5, 3, 18});
    ASSERT_TRUE(run_until([] { return state() == GameState::GAME_OVER; }, 1));
    // Gives a second count time to show up; the loss must be counted once.
    run_for(0.3);
    EXPECT_EQ(progress().totalGameover, 1);
}

TEST_F(InLevel, ALeftHandedPlayerShootsAlikeOnTheTurnedBoard) {
    const sim::Hand::Stance stance{.x = 4, .z = 1, .aim = 30};
    shoot(stance, 0.4f);
    const Vec3 right_handed_hit = Catapult::instance->GetTrajectory().hit_point;
    engine::destroy_now(level().object().find("Dalvane/world_root")->child(0).get<engine::Collider>());

    controller()->LeftHanded = true;
    shoot(stance, 0.4f);
    EXPECT_EQ(level().ballsFired, 2);
    // On the turned board the toy's place is mirrored through the middle: x 4 and z 1 become -4
    // and -1.
    EXPECT_TRUE(near(board().toy()->position, {-4, 1, -1}));
    EXPECT_TRUE(near(Catapult::instance->GetTrajectory().hit_point, right_handed_hit, 0.05f));
}

TEST_F(InLevel, TheHandEasesOffWithoutFiringAtAnyFrameRate) {
    int shots = 0;
    for (const int frame_rate : {12, 45, 144}) {
        engine::Clock::set_frame_rate(frame_rate);
        hand().pull(0.9f);
        run_for(1.5);
        // Easing the pull back to 0 without let_go() must not count as a shot. The level is not
        // restarted between the rates, so `shots` goes on adding up.
        hand().pull(0);
        run_for(2.5);
        EXPECT_EQ(level().ballsFired, shots) << frame_rate;

        shoot({.aim = 40}, 0.25f);
        EXPECT_EQ(level().ballsFired, ++shots) << frame_rate;
        // The release speed has to agree within 0.05 from 12 frames a second to 144.
        EXPECT_NEAR(Catapult::instance->GetTrajectory().detach_velocity, 21.2f, 0.05f);
    }
}

TEST_F(InLevel, TheBoardsOutlineShowsRedOnlyWhileTheToyIsOffTheBoard) {
    const engine::Object& outline = *level().object().find("Dalvane/Cube");
    // The toy goes off the board, back on and off again, so that both the showing and the hiding
    // are seen.
    for (const float x : {25.0f, 0.0f, 25.0f}) {
        hand().set_stance({.x = x});
        run_for(1);
        EXPECT_EQ(outline.active(), x != 0) << x;
    }
    EXPECT_EQ(outline.get<engine::Renderer>()->material()->color(), engine::Color::red);
}

TEST_F(InLevel, ResettingTheLedsLightsThemInCyanUnderTheToy) {
    run_for(1);
    controller()->Nubo()->LED().StopAll();
    LEDMatrixReset::ResetLed();
    run_for(4);
    const auto picture = board().leds();
    const engine::Rgba8 middle = picture[5], corner = picture[0];
    // Cyan is green and blue in equal parts without red, and the middle LED has to be brighter
    // than the one in the corner.
    EXPECT_TRUE(middle.r == 0 && middle.g > corner.g && middle.g == middle.b);
}

}  // namespace
}  // namespace game
