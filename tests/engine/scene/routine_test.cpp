/*
 * Starts coroutines on a probe, steps the world frame by frame, and checks in which frame each
 * wait resumes and what ends a routine: its object's deactivation or destruction, or an exception.
 * Handles tell whether a routine still runs, and a shared pointer's count tells whether its frame
 * was freed.
 */
#include <thread>

#include "engine/scene/background.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class Routines : public support::WorldTest {
protected:
    Ref<Probe> owner = create_object("Owner")->add<Probe>();
};

Routine nothing() { co_return; }

// The coroutine frame owns the parameter, so `use_count` falls only when the frame is destroyed.
// The wait is far longer than the test, which never gets to the increment.
Routine hold(std::shared_ptr<int> local) {
    co_await seconds(100);
    ++*local;
}

TEST_F(Routines, EveryWaitCostsAFrameButTheEndOfTheFrame) {
    std::vector<std::int64_t> frames;
    const auto mark = [&] { frames.push_back(Clock::frame()); };
    // The lambda is passed uncalled: its captures live in the closure, not in the coroutine frame,
    // and would dangle if a temporary closure were called here.
    owner->start_routine([&]() -> Routine {
        mark();
        co_await seconds(0);
        mark();
        co_await until([] { return true; });
        mark();
        co_await nothing();
        mark();
        co_await end_of_frame();
        mark();
        co_await end_of_frame();
        mark();
        co_await seconds(0.5);
        mark();
    });
    step(60);
    // Awaiting even a finished routine costs a frame (2 to 3). The first end of frame comes within
    // frame 3, the second in frame 4, and half a second at 60 steps a second is 30 frames more:
    // 34.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 3, 3, 4, 34}));
}

TEST_F(Routines, GameWaitsStallAtTimeScaleZeroAndRealWaitsGoOn) {
    Clock::set_scale(0);
    const RoutineHandle game = owner->start_routine([]() -> Routine { co_await seconds(1); });
    const RoutineHandle real = owner->start_routine([]() -> Routine { co_await real_seconds(1); });
    run_for(2);
    EXPECT_TRUE(game.running());
    EXPECT_FALSE(real.running());
    EXPECT_EQ(Clock::fixed_now(), 0);

    Clock::set_scale(1);
    run_for(1);
    EXPECT_FALSE(game.running());
    EXPECT_NEAR(Clock::fixed_now(), 1, 1e-9);
}

TEST_F(Routines, OutliveDisablingAndEndWithTheirObject) {
    const auto local = std::make_shared<int>();
    owner->object().set_active(false);
    EXPECT_FALSE(owner->start_routine(nothing()).running());
    EXPECT_EQ(support::logged("a routine cannot start on an inactive object"), 1);
    // Destruction comes last because nothing can follow it. The component stays disabled from the
    // first pass, so the second also starts a routine on a disabled component of an active object.
    for (const bool by_destruction : {false, true}) {
        owner->object().set_active(true);
        const RoutineHandle handle = owner->start_routine([&]() -> Routine { co_await hold(local); });
        owner->set_enabled(false);
        step();
        // The two owners are the test and the frame of `hold`; the outer lambda captures by
        // reference and adds none.
        EXPECT_EQ(local.use_count(), 2);

        by_destruction ? destroy_now(owner->object()) : owner->object().set_active(false);
        EXPECT_FALSE(handle.running());
        EXPECT_EQ(local.use_count(), 1);
    }
}

TEST_F(Routines, OneThatDestroysItsOwnerRunsOnToItsNextWait) {
    std::string reached;
    owner->start_routine([&, probe = owner.get()]() -> Routine {
        co_await next_frame();
        // The routine destroys its own owner from inside, so object and coroutine frame must both
        // last until the next wait.
        destroy_now(probe->object());
        reached = probe->object().name();
        co_await next_frame();
        reached = "too far";
    });
    step(3);
    EXPECT_EQ(reached, "Owner");
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndThoseThatAwaitIt) {
    support::expect_logged_exception("Owner (Probe): snapped");
    const auto snap = []() -> Routine {
        co_await next_frame();
        throw std::runtime_error("snapped");
    };
    const RoutineHandle handle = owner->start_routine([&]() -> Routine {
        co_await snap();
        ADD_FAILURE() << "went on";
    });
    // A timer on the same component, still pending after three steps, shows that the exception
    // ends one chain of routines and not the component's others.
    const RoutineHandle other = owner->call_after(1, [] {});
    step(3);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(other.running());
}

TEST_F(Routines, WorkInTheBackgroundRunsOffTheMainThreadAndItsExceptionEndsTheRoutine) {
    support::expect_logged_exception("Owner (Probe): worn out");
    std::thread::id worker;
    const RoutineHandle handle = owner->start_routine([&]() -> Routine {
        co_await in_background([&] {
            worker = std::this_thread::get_id();
            throw std::runtime_error("worn out");
        });
        ADD_FAILURE() << "went on";
    });
    // The worker finishes at no fixed frame, so the test waits for the handle and reads `worker`
    // only afterwards.
    EXPECT_TRUE(run_until([&] { return !handle.running(); }));
    EXPECT_NE(worker, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
