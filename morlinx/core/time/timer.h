#pragma once

namespace zun {

/// A countdown against the game's clock, so it stands still while the game is paused.
///
/// No reading is clamped: it has run out when RemainingTime() is 0 or less, and goes on counting from there.
struct Timer {
    float duration = 0;            ///< Seconds.
    float targetTime = 0;          ///< The clock's reading at which it runs out.
    bool active = false;           ///< Set by Reset; only the holder clears or reads it.
    bool uses_fixed_time = false;  ///< Follows the physics steps in place of the frames.

    Timer() = default;
    explicit Timer(float duration, bool autostart = false, bool uses_fixed_time = false);

    /// The reading of its clock.
    float time() const;

    void Reset();
    void Reset(float new_duration);

    float PassedTime() const { return time() - targetTime + duration; }
    float RemainingTime() const { return targetTime - time(); }
    /// Fractions of the duration: 1 is all of it.
    float RemainingPercentage() const { return RemainingTime() / duration; }
    float ProgressPercentage() const { return 1 - RemainingPercentage(); }
};

}  // namespace zun
