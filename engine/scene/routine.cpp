/*
 * Runs each routine as a stack of coroutines inside a fiber that its component owns. The loop
 * resumes the top of the stack; an await inside it comes back through the promise's fiber and
 * either pushes a callee or sets a wait, which ends the loop. Polling clears a finished wait and
 * enters the loop again. Handles hold the fiber weakly, so an expired one counts as ended.
 */
#include "engine/scene/routine.h"

#include "engine/scene/fiber.h"

namespace engine {
namespace detail {

Fiber::Fiber(Component& owner, Routine root, std::shared_ptr<void> captures)
    : owner_(owner), captures_(std::move(captures)), root_(std::move(root)) {}

void Fiber::start() {
    owner_.fibers_.push_back(shared_from_this());
    call(root_->handle_);
    run();
}

void Fiber::call(Routine::Handle callee) {
    callee.promise().fiber = this;
    stack_.push_back({callee, Clock::frame()});
}

void Fiber::wait(Wait wait) {
    due_ = wait.seconds + (wait.kind == Wait::Kind::real_time ? Clock::real_now() : Clock::now());
    waits_since_frame_ = Clock::frame();
    wait_ = std::move(wait);
}

bool Fiber::wait_is_over() {
    // Lets a clock that falls just short through: with 0.5 due, 0.4999995 is enough.
    constexpr double rounding = 1e-6;
    if (wait_->kind == Wait::Kind::end_of_frame) return true;
    if (Clock::frame() == waits_since_frame_) return false;
    switch (wait_->kind) {
    case Wait::Kind::game_time: return Clock::now() + rounding >= due_;
    case Wait::Kind::real_time: return Clock::real_now() + rounding >= due_;
    case Wait::Kind::condition: return wait_->condition();
    default: return true;
    }
}

void Fiber::poll(bool frame_is_ending) {
    if (ended_ || !wait_ || frame_is_ending != (wait_->kind == Wait::Kind::end_of_frame)) return;

    // The condition may stop this very routine. While the flag is set, stop() only marks the end,
    // and run() does the release.
    running_ = true;
    try {
        if (wait_is_over()) wait_.reset();
    } catch (...) {
        owner_.log_current_exception();
        ended_ = true;
    }
    run();
}

void Fiber::run() {
    running_ = true;
    while (!ended_ && !wait_) {
        // A copy, because resuming may push a callee onto the stack.
        const Call current = stack_.back();
        current.coroutine.resume();
        if (!current.coroutine.done()) continue;

        stack_.pop_back();
        if (stack_.empty()) {
            // Only the outermost failure is reported here; an inner one is rethrown in its caller
            // when that resumes.
            owner_.guarded([&] { root_->await_resume(); });
            ended_ = true;
        } else if (current.began_in_frame == Clock::frame()) {
            // Awaiting a routine costs a frame, so that a loop around one cannot hang the program.
            wait(next_frame());
        }
    }
    running_ = false;
    release_if_ended();
}

void Fiber::stop() {
    ended_ = true;
    if (!running_) release_if_ended();
}

void Fiber::release_if_ended() {
    if (!ended_ || !root_) return;
    const auto self = shared_from_this();
    std::erase(owner_.fibers_, self);

    // The locals' destructors may stop this routine again.
    const auto captures = std::move(captures_);
    // Emptying root_ first makes a nested call return at once. Locals are destroyed in reverse
    // order, so the coroutine goes before the captures it may use, and self goes last.
    const auto root = std::exchange(root_, std::nullopt);
    wait_.reset();
}

}  // namespace detail

void Routine::await_suspend(Handle caller) { caller.promise().fiber->call(handle_); }

void Routine::await_resume() const {
    if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void Wait::await_suspend(Routine::Handle caller) { caller.promise().fiber->wait(std::move(*this)); }

bool RoutineHandle::running() const {
    const auto fiber = fiber_.lock();
    return fiber && !fiber->ended();
}

void RoutineHandle::stop() const {
    if (const auto fiber = fiber_.lock()) fiber->stop();
}

Wait RoutineHandle::operator co_await() const {
    // The condition holds its own copy of the handle, so the original may be gone while the wait
    // lasts.
    return until([handle = *this] { return !handle.running(); });
}

}  // namespace engine
