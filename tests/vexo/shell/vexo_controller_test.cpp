/*
 * Moves a simulated toy over a board and checks which poses the controller passes on, holds back
 * or eases, then tests the quaternion interpolation by itself. Each controller test spawns the toy
 * with its own settings through add_toy, and move sets a pose on the board and waits for it to
 * arrive. Results are read from the tracked pose or from the object that follows it.
 */
#include "vexo/shell/toy/vexo_controller.h"

#include <cmath>

#include "tests/sdk/board_test.h"

namespace vexo {
namespace {

using engine::Quat;
using enum Quaternion_Interpolation_Method;

class VexoControllerTest : public support::BoardTest {
protected:
    void SetUp() override {
        start_host(Mode::BLE);
        connect();
    }

    // The settings are pasted inside the controller's braces, after the bounds. Doubled braces are
    // fmt's escape for single ones, and an empty string leaves a trailing comma that the parser
    // has to accept. The toy starts at a known pose, inside the bounds.
    void add_toy(std::string_view settings) {
        toy = spawn(fmt::format("{{MagnetTracker: {{}}, VexoController: {{bounds: {{leftBound: -10, rightBound: 10, "
                                "downBound: -10, upBound: 10, topBound: 8}}, {}}}}}",
                                settings))
                  ->get<VexoController>();
        move({0, 1, 0});
    }

    void move(engine::Vec3 position, float yaw = 0) {
        board().set_toy(sim::ToyPose{position, yaw, 0});
        // A pose needs some frames to travel from the board to the controller, so a check after a
        // single step could still see the old one.
        step(8);
    }

    engine::Ref<VexoController> toy;
};

TEST_F(VexoControllerTest, JumpsOnlyPastTheThresholds) {
    add_toy("position_threshold_min_by_y: 0.5, rotation_threshold_min_by_y: 10");
    const Quat before = toy->tracked_rotation;
    // Both changes stay under their thresholds, 0.3 against 0.5 and 6 degrees against 10, so
    // neither may show. The next move passes both.
    move({0.3f, 1, 0}, 6);
    EXPECT_TRUE(support::near(toy->object().position(), {0, 1, 0}, 0.02f));
    EXPECT_EQ(toy->tracked_rotation, before);
    move({2, 1, 3}, 30);
    EXPECT_TRUE(support::near(toy->object().position(), {2, 1, 3}, 0.02f));
    EXPECT_NEAR(angle_between(before, toy->object().rotation()), 30, 0.5);
}

TEST_F(VexoControllerTest, TellsOfEachCrossingOnceAndHoldsThePoseOutside) {
    add_toy("");
    std::string crossings;
    const auto out = toy->on_bounds_outside.subscribe([&] { crossings += "out "; });
    const auto in = toy->on_bounds_inside.subscribe([&] { crossings += "in "; });
    move({11, 1, 0});
    // The toy goes from past the right bound, 11 against 10, to above the top bound, 9 against 8.
    // It never came back inside, so no second "out" is due, and the tracked position stays at the
    // last one inside.
    move({0, 9, 0});
    EXPECT_TRUE(support::near(toy->tracked_position, {0, 1, 0}, 0.02f));
    move({4, 1, 0});
    EXPECT_EQ(crossings, "out in ");
    // A point on any bound is outside.
    for (const engine::Vec3 edge : {engine::Vec3{10, 1, 0}, {-10, 1, 0}, {0, 1, 10}, {0, 1, -10}, {0, 8, 0}})
        EXPECT_FALSE(toy->bounds.contains(edge)) << edge.x << " " << edge.y << " " << edge.z;
    EXPECT_TRUE(toy->bounds.contains({9.9f, 7.9f, -9.9f}));
}

TEST_F(VexoControllerTest, EasesAndCanRefuseOrTakeAJump) {
    add_toy(
        "useSlerp: true, interpolate_only_if_new_sample: false, quat_interpolation_method: SLERP_JB, "
        "update_in_FixedUpdate: false, interpolation_parameter_pos: 0.1, interpolation_parameter_rot: 0.1, "
        "rotation_threshold_max_by_y: 20");
    // Easing only nears its target, so the long wait brings the toy to rest and start is not a
    // pose on the way.
    step(120);
    const Quat start = toy->tracked_rotation;
    move({6, 1, 0}, 60);
    // At a tenth of the remaining way per frame, eight frames would cover 6 * (1 - 0.9^8), about
    // 3.4. The wide limits leave room for the frames that the sample spends on its way.
    EXPECT_GT(toy->tracked_position.x, 1);
    EXPECT_LT(toy->tracked_position.x, 5);
    EXPECT_LT(angle_between(start, toy->tracked_rotation), 50);

    // With both flags set, a turn past the 20 degree limit must arrive whole: 60 more degrees,
    // with no easing left to see after eight frames.
    toy->enforce_threshold_max_as_0_interp = toy->enforce_threshold_max_as_1_interp = true;
    move({6, 1, 0}, 120);
    EXPECT_NEAR(angle_between(start, toy->tracked_rotation), 120, 1);

    toy->enforce_threshold_max = true;
    move({6, 1, 0}, 170);
    EXPECT_TRUE(support::logged("reset -> da = 0"));
}

TEST_F(VexoControllerTest, CanHoldBackAJumpForOneStep) {
    add_toy(
        "useSlerp: true, interpolate_only_if_new_sample: false, quat_interpolation_method: SLERP_JB, "
        "update_in_FixedUpdate: false, interpolation_parameter_rot: 1, rotation_threshold_max_by_y: 20");
    // Frames from the board's turn until the toy follows it.
    const auto frames_to_follow = [&](float yaw) {
        const Quat before = toy->tracked_rotation;
        board().set_toy(sim::ToyPose{{0, 1, 0}, yaw, 0});
        int frames = 0;
        // The limit of 100 ends the loop if the toy never follows, and the assertion below turns
        // that into a failure.
        while (angle_between(before, toy->tracked_rotation) < 1 && frames < 100) {
            step(1);
            ++frames;
        }
        step(8);
        return frames;
    };
    const int followed = frames_to_follow(60);
    ASSERT_LT(followed, 100);
    toy->enforce_threshold_max_as_0_interp = true;
    // Both turns are 60 degrees, 0 to 60 and 60 to 120, and a parameter of 1 follows in one go, so
    // the extra frame can come only from the flag.
    EXPECT_EQ(frames_to_follow(120), followed + 1);
}

TEST_F(VexoControllerTest, CanEaseByTheToysSpeed) {
    // Full steps at rest, a tenth of the way while the toy moves at 1 cm/s or more.
    add_toy(
        "useSlerp: true, interpolate_only_if_new_sample: false, update_in_FixedUpdate: false, "
        "pos_interpolation_factor_type: DELTA_POS_CURVE, vel_interpolation_parameter_pos_curve: [[0, 1], [1, 0.1]]");
    board().set_toy(sim::ToyPose{{6, 1, 0}, 0, 0});
    // Single steps stop at the first frame that moves. A jump of 6 is fast enough for the factor
    // 0.1, so x should be near 0.6 there.
    for (int frames = 0; toy->tracked_position.x < 0.01f && frames < 100; ++frames) step(1);
    EXPECT_GT(toy->tracked_position.x, 0.3f);
    EXPECT_LT(toy->tracked_position.x, 1.5f) << "the jump is eased";
    // The next frame sees the toy at rest, and catches up.
    step(2);
    EXPECT_NEAR(toy->tracked_position.x, 6, 0.02f);
}

TEST(QuaternionInterpolation, EveryMethodFindsTheMiddleOfATurn) {
    const Quat from = Quat::from_euler(0, 10, 0), to = Quat::from_euler(0, 90, 0);
    // The loop relies on the methods having consecutive values between these two. The result is
    // normalized before the comparison because a plain lerp gives a quaternion shorter than one.
    for (int method = static_cast<int>(LERP); method <= static_cast<int>(NEULERS_LERP); ++method) {
        const Quat middle = *interpolate(Quaternion_Interpolation_Method(method), from, to, 0.5f);
        EXPECT_TRUE(support::near(normalized(middle), Quat::from_euler(0, 50, 0))) << "method " << method;
    }
    // NONE gives the target even at parameter 0, and a value that is no method gives an empty
    // optional.
    EXPECT_EQ(interpolate(NONE, from, to, 0), to);
    EXPECT_FALSE(interpolate(Quaternion_Interpolation_Method(19), from, to, 0));
}

TEST(QuaternionInterpolation, OnlyTheUnguardedMethodsFailAtRest) {
    EXPECT_EQ(interpolate(SLERP, {}, {0, 0, 0, -1}, 0.5f), Quat::identity);
    // Between equal turns the angle is 0, and a slerp that divides by its sine computes 0 / 0.
    EXPECT_TRUE(std::isnan(interpolate(D_SLERPNAN, {}, {}, 0.5f)->x));
    EXPECT_TRUE(std::isnan(interpolate(D_NSLERPNAN, {}, {}, 0.5f)->x));
    EXPECT_EQ(support::logged("is nan"), 2);
    // The roll is taken out of the yaw, 50 - 30 = 20, and the pitch stays.
    EXPECT_TRUE(support::near(quat_zero_z_on_y(Quat::from_euler(20, 50, 30)), Quat::from_euler(20, 20, 0)));
}

TEST(QuaternionInterpolation, TheGuardedMethodsTakeATurnToItsOwnNegation) {
    // The tracker may measure either sign of one turn, and the sum of four rounded squares can pass 1.
    for (float yaw = 0; yaw < 360; yaw += 7) {
        const Quat turn = Quat::from_euler(yaw / 3, yaw, yaw / 2), negated{-turn.x, -turn.y, -turn.z, -turn.w};
        for (const auto method : {SLERP, NSLERP, SLERP_JB, NSLERP_JB}) {
            // acos of a value even slightly past 1 is NaN, so a guarded method has to catch that
            // as well as an exact 1.
            const Quat between = *interpolate(method, turn, negated, 0.5f);
            EXPECT_FALSE(std::isnan(between.x) || std::isnan(between.w)) << "method " << static_cast<int>(method);
        }
    }
    EXPECT_EQ(support::logged("is nan"), 0);
}

}  // namespace
}  // namespace vexo
