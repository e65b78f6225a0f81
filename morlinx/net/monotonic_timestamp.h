#pragma once

#include <chrono>
#include <cstdint>

namespace zun {

/// A moment of the local wall clock. Despite the name, it jumps when the system time or summer time changes.
struct MonotonicTimestamp {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr double tickFrequency = Ticks::period::den;
    static constexpr std::chrono::sys_time<Ticks> origin{};

    /// There is no separate high-resolution counter: both answer 1.
    struct NativeMethods {
        static bool QueryPerformanceCounter(std::int64_t& count) { return (count = 1); }
        static bool QueryPerformanceFrequency(std::int64_t& frequency) { return (frequency = 1); }
    };

    std::chrono::local_time<Ticks> datetime;

    static MonotonicTimestamp Now();
    friend Ticks operator-(MonotonicTimestamp to, MonotonicTimestamp from) { return to.datetime - from.datetime; }
};

}  // namespace zun
