#include "engine/base/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine {
namespace {

constexpr std::int64_t start_utc = 1'767'225'600'000'000;

/// The clock as tests run it, where each frame lasts exactly one period of the frame rate.
class VirtualClock : public testing::Test {
protected:
    VirtualClock() { Clock::start_virtual(start_utc); }
    ~VirtualClock() override { Clock::start_real(); }
};

TEST_F(VirtualClock, GameTimeIsScaledAndCappedWhileRealTimeAndTheDateFollowEveryFrame) {
    // Before the first frame no time has passed, of either kind.
    EXPECT_EQ(Clock::delta(), 0);
    EXPECT_EQ(Clock::real_delta(), 0);
    EXPECT_EQ(Clock::frame(), 0);
    Clock::set_frame_rate(20);
    for (int frame = 0; frame < 4; ++frame) Clock::begin_frame();
    EXPECT_EQ(Clock::frame(), 4);
    EXPECT_FLOAT_EQ(Clock::delta(), 0.05f);
    EXPECT_NEAR(Clock::now(), 0.2, 1e-9);
    EXPECT_NEAR(Clock::real_now(), 0.2, 1e-9);
    EXPECT_EQ(Clock::utc_microseconds(), start_utc + 200'000);

    Clock::set_scale(0.5f);
    Clock::begin_frame();
    EXPECT_FLOAT_EQ(Clock::delta(), 0.025f);
    EXPECT_FLOAT_EQ(Clock::real_delta(), 0.05f);
    EXPECT_NEAR(Clock::now(), 0.225, 1e-9);

    // A frame that took a whole second counts as a quarter of one in the game.
    Clock::set_scale(1);
    Clock::set_frame_rate(1);
    Clock::begin_frame();
    EXPECT_FLOAT_EQ(Clock::delta(), Clock::max_delta);
    EXPECT_EQ(Clock::max_delta, 0.25f);
    EXPECT_FLOAT_EQ(Clock::real_delta(), 1);
    EXPECT_NEAR(Clock::now(), 0.475, 1e-9);
    EXPECT_EQ(Clock::utc_microseconds(), start_utc + 1'250'000);

    Clock::set_scale(-1);
    Clock::set_frame_rate(0);
    EXPECT_EQ(Clock::scale(), 0);
    EXPECT_EQ(Clock::frame_rate(), 1);
}

TEST_F(VirtualClock, FixedStepsKeepUpWithGameTimeAndLoseNoneOverTenSeconds) {
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Clock::begin_frame();
        while (Clock::next_fixed_step()) {
            ++steps;
            EXPECT_FLOAT_EQ(Clock::delta(), Clock::fixed_step);
        }
        EXPECT_LT(Clock::now() - Clock::fixed_now(), Clock::fixed_step);
    }
    EXPECT_EQ(steps, 500);
}

TEST_F(VirtualClock, AnotherThreadSleepsUntilTheMainOneHasMovedTimeOn) {
    std::atomic<bool> falling_asleep = false;
    double woke_at = -1;
    std::thread sleeper([&] {
        falling_asleep = true;
        Clock::sleep(0.5);
        woke_at = Clock::real_now();
    });
    while (!falling_asleep) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int frame = 0; frame < 60; ++frame) Clock::begin_frame();
    sleeper.join();
    EXPECT_GE(woke_at, 0.5);
}

}  // namespace
}  // namespace engine
