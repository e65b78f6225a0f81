#include "engine/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <utility>

#include "engine/base/sleep.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;
using Steady = std::chrono::steady_clock;

/// `Clock::fixed_step` without a float's error, which would add up to a step lost now and then.
constexpr double exact_fixed_step = 0.02;
constexpr double rounding = 1e-9;

/// Main thread only.
struct FrameTime {
    double now = 0, fixed_now = 0, real_at_last_frame = 0, next_frame_due = 0;
    float delta = 0, real_delta = 0, scale = 1;
    std::int64_t frame = 0;
    int frame_rate = 60;
    bool in_fixed_step = false;
} frame_time;

/// Shared with other threads.
struct RealTime {
    std::atomic<bool> is_virtual = false;
    std::atomic<Steady::time_point> started = Steady::now();
    std::atomic<double> virtual_now = 0;
    std::atomic<std::int64_t> virtual_utc_at_start = 0;
    std::atomic<std::thread::id> main_thread = std::this_thread::get_id();

    std::mutex mutex;
    std::condition_variable_any moved_on;
    std::condition_variable released;
    int holds = 0;
};

RealTime& real_time() {
    // Worker threads may still be asleep on it when the statics go.
    static RealTime& immortal = *new RealTime;
    return immortal;
}

void start(bool is_virtual) {
    frame_time = {};
    RealTime& real = real_time();
    real.is_virtual = is_virtual;
    real.started = Steady::now();
    real.virtual_now = 0;
    real.main_thread = std::this_thread::get_id();
}

void advance_virtual_time(double seconds) {
    RealTime& real = real_time();
    std::unique_lock lock(real.mutex);
    real.released.wait_for(lock, Seconds(seconds), [&] { return real.holds == 0; });
    real.virtual_now = real.virtual_now + seconds;
    real.moved_on.notify_all();
}

auto has_passed(double seconds) {
    return [due = Clock::real_now() + seconds] { return Clock::real_now() + rounding >= due; };
}

/// Returns how long the frame took.
double wait_for_real_frame(double period) {
    std::this_thread::sleep_for(Seconds(frame_time.next_frame_due - Clock::real_now()));
    const double now = Clock::real_now();
    frame_time.next_frame_due = std::max(frame_time.next_frame_due + period, now);
    return now - std::exchange(frame_time.real_at_last_frame, now);
}

}  // namespace

double Clock::now() { return frame_time.in_fixed_step ? frame_time.fixed_now : frame_time.now; }
float Clock::delta() { return frame_time.in_fixed_step ? fixed_step : frame_time.delta; }
double Clock::fixed_now() { return frame_time.fixed_now; }
float Clock::scale() { return frame_time.scale; }
void Clock::set_scale(float scale) { frame_time.scale = std::max(scale, 0.0f); }
float Clock::real_delta() { return frame_time.real_delta; }
std::int64_t Clock::frame() { return frame_time.frame; }
int Clock::frame_rate() { return frame_time.frame_rate; }
void Clock::set_frame_rate(int frames_per_second) { frame_time.frame_rate = std::max(frames_per_second, 1); }
bool Clock::is_virtual() { return real_time().is_virtual; }

double Clock::real_now() {
    if (is_virtual()) return real_time().virtual_now;
    return Seconds(Steady::now() - real_time().started.load()).count();
}

std::int64_t Clock::utc_microseconds() {
    if (is_virtual()) return real_time().virtual_utc_at_start + static_cast<std::int64_t>(real_now() * 1e6 + 0.5);
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::sleep(double seconds) {
    RealTime& real = real_time();
    if (!(seconds > 0)) return;
    if (!is_virtual()) return std::this_thread::sleep_for(Seconds(seconds));
    if (std::this_thread::get_id() == real.main_thread) return advance_virtual_time(seconds);

    // The main thread may be waiting for this one, and then only the real time passes.
    std::unique_lock lock(real.mutex);
    real.moved_on.wait_for(lock, Seconds(seconds), has_passed(seconds));
}

bool sleep_unless_stopped(double seconds, const std::stop_token& stop) {
    RealTime& real = real_time();
    std::unique_lock lock(real.mutex);
    if (Clock::is_virtual()) {
        real.moved_on.wait(lock, stop, has_passed(seconds));
    } else {
        real.moved_on.wait_for(lock, stop, Seconds(seconds), [] { return false; });
    }
    return !stop.stop_requested();
}

void Clock::start_real() { start(false); }

void Clock::start_virtual(std::int64_t utc_microseconds) {
    start(true);
    real_time().virtual_utc_at_start = utc_microseconds;
}

void Clock::begin_frame() {
    double elapsed = 1.0 / frame_time.frame_rate;
    if (is_virtual()) {
        advance_virtual_time(elapsed);
    } else {
        elapsed = wait_for_real_frame(elapsed);
    }

    const double game_elapsed = std::min<double>(elapsed, max_delta) * frame_time.scale;
    frame_time.real_delta = static_cast<float>(elapsed);
    frame_time.delta = static_cast<float>(game_elapsed);
    frame_time.now += game_elapsed;
    ++frame_time.frame;
}

bool Clock::next_fixed_step() {
    frame_time.in_fixed_step = frame_time.fixed_now + exact_fixed_step <= frame_time.now + rounding;
    if (frame_time.in_fixed_step) frame_time.fixed_now += exact_fixed_step;
    return frame_time.in_fixed_step;
}

RealTimeHold::RealTimeHold() {
    const std::lock_guard lock(real_time().mutex);
    ++real_time().holds;
}

RealTimeHold::~RealTimeHold() {
    const std::lock_guard lock(real_time().mutex);
    --real_time().holds;
    real_time().released.notify_all();
}

}  // namespace engine
