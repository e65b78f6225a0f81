#include "morlinx/core/time/chronos.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/clock.h"

namespace zun {

float Chronos::now() {
    const std::int64_t ticks = engine::Clock::utc_microseconds() * 10;
    if (first_now == 0) first_now = ticks;
    return static_cast<float>(static_cast<double>(ticks - first_now) / 1e7);
}

float Chronos::delta() { return engine::Clock::delta(); }

float Chronos::Reset() { return std::exchange(t, 0.0f); }

bool Chronos::Each(float secs) {
    t = std::max(t, 0.0f) + delta();
    if (t <= secs) return false;
    t = secs > 0 ? std::fmod(t, secs) : 0;
    return true;
}

bool Chronos::Charge(float secs) {
    request = secs;
    return std::exchange(t, secs) <= 0;
}

bool Chronos::CoolDown() {
    const float remaining = t - delta();
    t = std::max(remaining, 0.0f);
    return remaining >= 0;
}

float Chronos::progress() const { return request == 0 || t <= 0 ? 0 : 1 - t / request; }

}  // namespace zun
