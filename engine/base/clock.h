#pragma once

#include <cstdint>

namespace engine {

/// The one source of time, in seconds. It is real in the app, and virtual in tests, where each frame takes exactly
/// one period of the frame rate and runs as fast as it can.
class Clock {
public:
    static constexpr float fixed_step = 0.02f;
    /// A slower frame counts as this much game time, so that a stall is not followed by a flood of physics steps.
    static constexpr float max_delta = 0.25f;

    /// Game time at the start of this frame; inside a physics step, that step's time.
    static double now();
    /// Game time since the last frame; inside a physics step, `fixed_step`.
    static float delta();
    /// Game time of the latest physics step.
    static double fixed_now();
    /// Game time passes at this multiple of real time, from the next frame on. 0 pauses it.
    static float scale();
    static void set_scale(float scale);

    /// Real time since the start. Any thread.
    static double real_now();
    /// Real time since the last frame.
    static float real_delta();
    /// Microseconds since 1970. Any thread.
    static std::int64_t utc_microseconds();

    /// Frames begun so far.
    static std::int64_t frame();
    /// The real clock's cap and the virtual clock's pace, in frames a second. 60 at first.
    static int frame_rate();
    static void set_frame_rate(int frames_per_second);

    /// Frames a second while nothing stirs, as on a screen where only ambient motion goes on; 0, at first, or a rate
    /// not below `frame_rate`, keeps every frame at `frame_rate`. What moves by the clock moves as far in a slow frame
    /// as in two quick ones, so only the rate changes.
    static int calm_frame_rate();
    static void set_calm_frame_rate(int frames_per_second);
    /// Real seconds for which `frame_rate` holds after a stir.
    static constexpr double stir_hold = 0.5;
    /// Brings `frame_rate` back from the next frame on, and holds it for `stir_hold`: input, a board's event, a shot
    /// in flight or a panel that springs open. Any thread.
    static void stir();
    /// Whether this frame came at the calm rate.
    static bool calm();
    /// Asked on the main thread while a calm frame of the real clock waits, each time a frame at `frame_rate` would
    /// have been due; true ends the wait, as when input has come. Null asks nothing.
    static void set_wake_check(bool (*woken)());

    /// Blocks for real seconds. On the virtual clock the main thread moves time on, and others wait until it has.
    static void sleep(double seconds);

    // For whoever owns the frame loop.

    /// Each starts again from zero, and makes the calling thread the main one.
    static void start_real();
    static void start_virtual(std::int64_t utc_microseconds);
    static bool is_virtual();
    /// Waits until the next frame is due, and moves time on to it.
    static void begin_frame();
    /// Enters the next physics step if one is due; otherwise returns to the frame's time.
    static bool next_fixed_step();
};

/// While one exists, the virtual clock runs no faster than real time. Hold one while a socket, a serial link or a
/// worker thread is awaited. Any thread.
class RealTimeHold {
public:
    RealTimeHold();
    ~RealTimeHold();
    RealTimeHold(const RealTimeHold&) = delete;
    RealTimeHold& operator=(const RealTimeHold&) = delete;
};

}  // namespace engine
