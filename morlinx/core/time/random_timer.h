#pragma once

#include "morlinx/core/time/chronos.h"

namespace zun {

/// Fires at once, and from then on at random intervals.
struct RandomTimer {
    float min = 0;  ///< The shortest interval, in seconds.
    float max = 0;  ///< The longest.
    Chronos timer{};
    float t = 0;  ///< The interval now being waited for.

    void Reset();
    /// Call once a frame; true when it fires.
    bool Test();
};

}  // namespace zun
