#pragma once

#include <cstdint>

namespace zun {

/// An accumulator that its holder advances once a frame: upwards with Each, or down from a Charge with CoolDown.
struct Chronos {
    static inline std::int64_t first_now = 0;  ///< UTC at the first call of now(), in ticks of 100 ns.

    float t = 0;        ///< Seconds accumulated, or left of the charge.
    float request = 0;  ///< Seconds of the last charge.

    /// Seconds on the UTC clock since the first call.
    static float now();
    /// The frame time.
    static float delta();

    /// Empties it, and returns what it held.
    float Reset();

    /// True once more than `secs` have accumulated, at most once a call; the remainder carries over.
    bool Each(float secs);

    /// True when it was discharged. A charge that is still running is replaced all the same.
    bool Charge(float secs);
    /// True while the charge lasts, including the frame that brings it to exactly 0.
    bool CoolDown();
    /// The fraction of the charge that is used up. Once it has run out this reads 0 again, not 1.
    float progress() const;
};

}  // namespace zun
