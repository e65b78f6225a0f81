#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct Fiber;
}

/// A coroutine that a component runs across frames: see `Component::start_routine`.
///
/// Nothing happens until it is started or awaited. Awaiting one runs it inside the awaiting routine: they end together,
/// and its exception passes outwards. A routine outlives the call that made it, so it takes its arguments by value.
/// When it is stopped, its locals are destroyed.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::Fiber* fiber = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const { return false; }
    void await_suspend(Handle caller);
    void await_resume() const;

private:
    friend detail::Fiber;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// A result that a routine fills and its caller reads once the routine has ended.
///
/// Copies share one value, and a routine takes its slot by value like any other argument, so the value lives as long
/// as the last of them: a routine that is started and left to run writes into its own copy, never into a dead caller.
template <class T>
class Slot {
public:
    Slot() : value_(std::make_shared<T>()) {}
    explicit Slot(T initial) : value_(std::make_shared<T>(std::move(initial))) {}

    T& operator*() const { return *value_; }
    T* operator->() const { return value_.get(); }

private:
    std::shared_ptr<T> value_;
};

/// What a routine can wait for. Every wait costs at least a frame, but for `end_of_frame`.
struct [[nodiscard]] Wait {
    enum class Kind { frame, end_of_frame, game_time, real_time, condition };

    Kind kind = Kind::frame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const {}
};

inline Wait next_frame() { return {}; }
/// After this frame is drawn; after the next one if it is asked for at the end of a frame.
inline Wait end_of_frame() { return {Wait::Kind::end_of_frame}; }
/// Game time: it stalls while the time scale is 0.
inline Wait seconds(double duration) { return {Wait::Kind::game_time, duration}; }
inline Wait real_seconds(double duration) { return {Wait::Kind::real_time, duration}; }
/// Asked once a frame.
inline Wait until(std::function<bool()> condition) { return {Wait::Kind::condition, 0, std::move(condition)}; }

/// A started routine. Dropping the handle leaves it running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::Fiber> fiber) : fiber_(std::move(fiber)) {}

    bool running() const;
    /// A routine that stops itself goes on to its next wait.
    void stop() const;
    /// Waits until it has ended, for whatever reason.
    Wait operator co_await() const;

private:
    std::weak_ptr<detail::Fiber> fiber_;
};

}  // namespace engine
