#include "morlinx/core/time/timer.h"

#include "engine/base/clock.h"

namespace zun {

Timer::Timer(float duration, bool autostart, bool uses_fixed_time)
    : duration(duration), uses_fixed_time(uses_fixed_time) {
    if (autostart) Reset();
}

float Timer::time() const {
    return static_cast<float>(uses_fixed_time ? engine::Clock::fixed_now() : engine::Clock::now());
}

void Timer::Reset() {
    active = true;
    targetTime = time() + duration;
}

void Timer::Reset(float new_duration) {
    duration = new_duration;
    Reset();
}

}  // namespace zun
