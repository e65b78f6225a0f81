#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace engine::detail {

/// A started routine: the stack of coroutines that await each other, and what the innermost one waits for.
struct Fiber : std::enable_shared_from_this<Fiber> {
    Fiber(Component& owner, Routine root, std::shared_ptr<void> captures);

    void start();
    /// Goes on if its wait is over. `frame_is_ending` picks the waits for the end of the frame, or all the others.
    void poll(bool frame_is_ending);
    void stop();
    bool ended() const { return ended_; }

    void call(Routine::Handle callee);
    void wait(Wait wait);

private:
    struct Call {
        Routine::Handle coroutine;
        std::int64_t began_in_frame;
    };

    bool wait_is_over();
    void run();
    void release_if_ended();

    Component& owner_;
    std::shared_ptr<void> captures_;
    std::optional<Routine> root_;  ///< Destroying it destroys the coroutines that it awaits.
    std::vector<Call> stack_;
    std::optional<Wait> wait_;
    std::int64_t waits_since_frame_ = 0;
    double due_ = 0;
    bool running_ = false, ended_ = false;
};

}  // namespace engine::detail
