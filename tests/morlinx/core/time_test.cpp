/*
 * Checks timers, delayed calls and cooldowns against the engine's clock, which the tests advance
 * with step and run_for, pause, or slow to a known frame rate. Tolerances of about 0.02 s allow
 * for time moving in whole frames.
 */
#include "morlinx/core/scene/auto_rotate.h"
#include "morlinx/core/scene/objects_extensions.h"
#include "morlinx/core/time/random_timer.h"
#include "morlinx/core/time/timer.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Clock;
using Time = support::WorldTest;

TEST_F(Time, ATimerCountsOnPastItsEnd) {
    run_for(1);
    // A timer that was not started counts from an end at time 0, whatever its duration.
    EXPECT_FLOAT_EQ(Timer(2).RemainingTime(), -Clock::now());

    Timer timer(5), fixed(2, true, true);
    timer.Reset(2);
    run_for(3);
    EXPECT_TRUE(timer.active);
    EXPECT_NEAR(timer.RemainingTime(), -1, 0.02f);
    EXPECT_NEAR(timer.PassedTime(), 3, 0.02f);
    EXPECT_NEAR(timer.ProgressPercentage(), 1.5f, 0.02f);
    step();
    EXPECT_FLOAT_EQ(fixed.time(), Clock::fixed_now());
}

TEST_F(Time, APauseFreezesTimersRotationAndDelayedCalls) {
    const auto spinner = spawn("{rotation: [10, 0, 0], AutoRotate: {angular_speed_degps: 30}}");
    const Timer timer(10, true);
    bool called = false;
    ObjectsExtensions::Run(*spinner->get<AutoRotate>(), [&called] { called = true; }, 4);
    run_for(3);
    EXPECT_TRUE(support::near(spinner->local_euler(), {10, 90, 0}, 0.6f));

    Clock::set_scale(0);
    // One step lets the new scale take hold before the frozen values are read. The next 5 s would
    // otherwise pass the call's delay of 4 s.
    step();
    const engine::Quat frozen = spinner->local_rotation();
    const float remaining = timer.RemainingTime();
    run_for(5);
    EXPECT_TRUE(support::near(spinner->local_rotation(), frozen));
    EXPECT_EQ(timer.RemainingTime(), remaining);
    EXPECT_FALSE(called);

    Clock::set_scale(1);
    run_for(2);
    EXPECT_TRUE(support::near(spinner->local_euler(), {10, 150, 0}, 1.1f));
    EXPECT_TRUE(called);
}

TEST_F(Time, ChronosCoolsDownAndThenReadsZeroAgain) {
    Clock::set_frame_rate(4);
    step();
    ASSERT_EQ(Chronos::delta(), 0.25f);

    Chronos chronos;
    EXPECT_TRUE(chronos.Charge(3));
    EXPECT_FALSE(chronos.Charge(1));
    // The fourth quarter wraps progress to 0 while CoolDown still returns true; the call after
    // that returns false.
    for (const float progress : {0.25f, 0.5f, 0.75f, 0.0f}) {
        EXPECT_TRUE(chronos.CoolDown());
        EXPECT_EQ(chronos.progress(), progress);
    }
    EXPECT_FALSE(chronos.CoolDown());

    // Reaching the period exactly is not enough. The next frame makes t 0.5, and firing at 0.2
    // keeps the remainder 0.1, not 0.3.
    EXPECT_FALSE(chronos.Each(0.25f));
    EXPECT_TRUE(chronos.Each(0.2f));
    EXPECT_NEAR(chronos.t, 0.1f, 1e-6f);
    EXPECT_TRUE(chronos.Each(0));
    EXPECT_EQ(chronos.t, 0);
}

TEST_F(Time, ARandomTimerFiresAtOnceAndThenWithinItsRange) {
    RandomTimer timer{.min = 1, .max = 2};
    step();
    EXPECT_TRUE(timer.Test());
    for (int firing = 0; firing < 5; ++firing) {
        const double since = Clock::now();
        do step();
        while (!timer.Test());
        // The range 1 to 2 is 1.5 give or take 0.5, plus 0.02 for the frame.
        EXPECT_NEAR(Clock::now() - since, 1.5, 0.52);
    }
}

}  // namespace
}  // namespace zun
