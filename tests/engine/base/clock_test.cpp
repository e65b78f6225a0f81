#include "engine/base/clock.h"
#include "engine/base/exchange_hold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "tests/support/world_test.h"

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

using support::real_seconds_for;

TEST_F(VirtualClock, AnExchangeHoldsTimeToRealTimeUnlessItsOwnConnectionWaivesItUpToALimit) {
    // Frames of 1/64 s, which add up without rounding, so that a limit is reached exactly.
    Clock::set_frame_rate(64);
    constexpr double span = 0.25, held = span;
    // Far less than the span: a frame with nothing held takes no real time to speak of.
    constexpr double free = span / 2;
    const std::string client = "127.0.0.1:40000", server = "127.0.0.1:8080";
    constexpr double never = std::numeric_limits<double>::infinity();
    EXPECT_LT(real_seconds_for(span), free);

    ExchangeHold hold;
    EXPECT_GE(real_seconds_for(span), held);
    hold.connect(client, server);
    hold.limit(never);
    {
        // Another connection's: another port at either end, the ends the other way round, or an exchange that has
        // none.
        const WaivedHold others[] = {{"127.0.0.1:40001", server, never},
                                     {client, "127.0.0.1:8081", never},
                                     {server, client, never},
                                     {"127.0.0.2:40000", server, never}};
        hold.limit(never);
        EXPECT_GE(real_seconds_for(span), held);
    }
    {
        const ExchangeHold unwaived;
        const WaivedHold waived(client, server, never);
        hold.limit(never);
        EXPECT_GE(real_seconds_for(span), held);
    }
    {
        // Until the exchange has set its limit afresh, for its progress may have moved it.
        const WaivedHold waived(client, server, never);
        EXPECT_GE(real_seconds_for(span), held);
        hold.limit(Clock::real_now() + 3 * span);
        EXPECT_LT(real_seconds_for(3 * span), free);
        // Past its limit the exchange may be about to fail, and holds again.
        EXPECT_GE(real_seconds_for(span), held);
        hold.limit(Clock::real_now() + 3 * span);
        EXPECT_LT(real_seconds_for(3 * span), free);
        EXPECT_GE(real_seconds_for(span), held);

        // The earliest end of a waiver bounds it too.
        const WaivedHold shorter(client, server, Clock::real_now() + 3 * span);
        const WaivedHold longer(client, server, Clock::real_now() + 6 * span);
        hold.limit(never);
        EXPECT_LT(real_seconds_for(3 * span), free);
        EXPECT_GE(real_seconds_for(span), held);
    }
    // Each waiver ends with itself.
    EXPECT_GE(real_seconds_for(span), held);
    {
        const WaivedHold waived(client, server, never);
        hold.limit(never);
        EXPECT_LT(real_seconds_for(3 * span), free);
    }
    hold.limit(never);
    EXPECT_GE(real_seconds_for(span), held);

    // A released hold is over for good, and its connection is forgotten.
    const WaivedHold waived(client, server, never);
    hold.limit(never);
    hold.release();
    EXPECT_LT(real_seconds_for(3 * span), free);
    ExchangeHold next;
    next.connect(client, server);
    next.limit(never);
    EXPECT_GE(real_seconds_for(span), held);
    next.release();
    hold.connect(client, server);
    const WaivedHold too_late(client, server, never);
    hold.limit(never);
    EXPECT_LT(real_seconds_for(3 * span), free);

    // A frame that waits for a hold goes on as soon as the hold is waived.
    Clock::set_frame_rate(1);
    ExchangeHold slow;
    slow.connect(client, server);
    std::atomic<bool> framed = false;
    std::thread waiver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const WaivedHold waived(client, server, never);
        slow.limit(never);
        while (!framed) std::this_thread::yield();
    });
    EXPECT_LT(real_seconds_for(1), 0.5);
    framed = true;
    waiver.join();
}

std::atomic<int> waivers_begun = 0;

TEST_F(VirtualClock, AWaiverReachesTheHoldOnItsConnectionAsItIsNow) {
    Clock::set_frame_rate(64);
    constexpr double span = 0.25, held = span, free = span / 2, never = std::numeric_limits<double>::infinity();
    const std::string client = "127.0.0.1:40000", server = "127.0.0.1:8080", moved = "127.0.0.1:8443";
    waivers_begun = 0;

    // A hold that moves to another connection no longer answers for the first.
    ExchangeHold hold([] { ++waivers_begun; });
    hold.connect(client, server);
    hold.connect(client, moved);
    {
        const WaivedHold waived(client, server, never);
        hold.limit(never);
        EXPECT_GE(real_seconds_for(span), held);
        EXPECT_EQ(waivers_begun, 0) << "a waiver of no hold tells none";
    }
    {
        const WaivedHold waived(client, moved, never);
        EXPECT_EQ(waivers_begun, 1) << "the exchange is told, to set its limit afresh";
        hold.limit(never);
        EXPECT_LT(real_seconds_for(3 * span), free);
    }

    // The latest hold on a connection keeps it when an earlier one on the same ends is released.
    ExchangeHold latest;
    latest.connect(client, moved);
    hold.release();
    const WaivedHold waived(client, moved, never);
    EXPECT_EQ(waivers_begun, 1) << "the released hold is told nothing";
    latest.limit(never);
    EXPECT_LT(real_seconds_for(3 * span), free);
}

}  // namespace
}  // namespace engine
