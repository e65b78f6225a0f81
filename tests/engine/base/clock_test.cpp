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
    double stepped = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Clock::begin_frame();
        while (Clock::next_fixed_step()) {
            ++steps;
            stepped += Clock::delta();
            EXPECT_FLOAT_EQ(Clock::delta(), Clock::fixed_step);
        }
        EXPECT_LT(Clock::now() - Clock::fixed_now(), Clock::fixed_step);
    }
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(stepped, 10, 1e-4) << "each step says how long it is";
}

TEST_F(VirtualClock, AnotherThreadSleepsUntilTheMainOneHasMovedTimeOn) {
    // An hour, so that only the main thread's moving time on wakes it in the time that a test may take.
    std::atomic<bool> falling_asleep = false, awake = false;
    double fell_asleep_at = -1, woke_at = -1;
    std::thread sleeper([&] {
        fell_asleep_at = Clock::real_now();
        falling_asleep = true;
        Clock::sleep(3600);
        woke_at = Clock::real_now();
        awake = true;
    });
    while (!falling_asleep) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Clock::set_frame_rate(10);
    while (!awake) Clock::begin_frame();
    sleeper.join();
    EXPECT_GE(woke_at, fell_asleep_at + 3600);
}

}  // namespace
}  // namespace engine
