#include <gtest/gtest.h>

#include <thread>

#include "engine/base/clock.h"

namespace engine {
namespace {

/// 60 frames a second, and 30 at rest.
class FramePacing : public testing::Test {
protected:
    FramePacing() {
        Clock::start_virtual(0);
        Clock::set_calm_frame_rate(30);
    }
    ~FramePacing() override { Clock::set_wake_check(nullptr); }

    /// How long the next frame took.
    static double next_frame() {
        Clock::begin_frame();
        return Clock::real_delta();
    }
};

TEST_F(FramePacing, AScreenAtRestRunsAtTheCalmRateUntilStirredAndThenHoldsTheFullRateForAMoment) {
    EXPECT_NEAR(next_frame(), 1.0 / 30, 1e-6);
    EXPECT_TRUE(Clock::calm());

    // A board's events come on a thread of their own.
    std::thread([] { Clock::stir(); }).join();
    EXPECT_NEAR(next_frame(), 1.0 / 60, 1e-6) << "at once";
    EXPECT_FALSE(Clock::calm());
    const double stirred = Clock::real_now();
    while (!Clock::calm()) next_frame();
    EXPECT_NEAR(Clock::real_now() - stirred, Clock::stir_hold, 1.0 / 60 + 1e-6);

    const double game_time = Clock::now();
    for (int frame = 0; frame < 30; ++frame) next_frame();
    EXPECT_NEAR(Clock::now() - game_time, 1, 1e-6) << "game time goes on as before, in fewer frames";
}

TEST_F(FramePacing, ACalmRateOfNoneOrNotBelowTheFrameRateLeavesEveryFrameAlike) {
    for (const int calm : {0, 60, 90}) {
        Clock::set_calm_frame_rate(calm);
        EXPECT_NEAR(next_frame(), 1.0 / 60, 1e-6) << calm;
        EXPECT_FALSE(Clock::calm()) << calm;
    }
}

TEST_F(FramePacing, OnTheRealClockACalmFrameLooksInWhenAQuickOneWouldBeDueAndEndsItsWaitWhenWoken) {
    Clock::start_real();
    const double begun = Clock::real_now();
    Clock::set_calm_frame_rate(30);
    static int looked;
    static bool input;
    // Afresh each time, for a repeated run of the tests.
    looked = 0;
    input = false;
    Clock::set_wake_check([] {
        ++looked;
        return input;
    });
    Clock::begin_frame();
    EXPECT_TRUE(Clock::calm());
    EXPECT_EQ(looked, 1) << "halfway";

    input = true;
    Clock::begin_frame();
    EXPECT_FALSE(Clock::calm()) << "woken halfway, it came as a quick frame";
    EXPECT_EQ(looked, 2);
    // A sleep never ends early, though a busy machine may end it late: a calm frame and a woken one take at least
    // a thirtieth and a sixtieth of a second between them.
    EXPECT_GE(Clock::real_now() - begun, 1.0 / 30 + 1.0 / 60 - 1e-3);
}

}  // namespace
}  // namespace engine
