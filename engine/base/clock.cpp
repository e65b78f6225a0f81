/*
 * Keeps game time and real time, the latter read from the steady clock or moved on by hand when it
 * is virtual. A frame starts with `begin_frame`, which waits or advances and adds the scaled time;
 * `next_fixed_step` is then called until it gives false. The frame's state belongs to the main
 * thread, while the real time is shared through atomics and one mutex. Holds counted under that
 * mutex slow the virtual clock to real pace, and a waived exchange hold gives it a limit instead.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "engine/base/exchange_hold.h"
#include "engine/base/sleep.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;
using Steady = std::chrono::steady_clock;

/// `Clock::fixed_step` without a float's error, which would add up to a step lost now and then.
constexpr double exact_fixed_step = 0.02;
// Sums of steps can end a hair short of the moment they should reach, so comparisons of times
// allow for this much.
constexpr double rounding = 1e-9;

/// Main thread only.
struct FrameTime {
    // `fixed_now` follows `now` in whole physics steps; the other two are in real seconds, and
    // only the real clock's wait uses them.
    double now = 0, fixed_now = 0, real_at_last_frame = 0, last_frame_due = 0;
    float delta = 0, real_delta = 0, scale = 1;
    std::int64_t frame = 0;
    int frame_rate = 60, calm_frame_rate = 0;
    bool in_fixed_step = false, calm = false;
    bool (*woken)() = nullptr;
} frame_time;

/// Shared with other threads.
struct RealTime {
    std::atomic<bool> is_virtual = false;
    std::atomic<Steady::time_point> started = Steady::now();
    std::atomic<double> virtual_now = 0;
    std::atomic<std::int64_t> virtual_utc_at_start = 0;
    std::atomic<std::thread::id> main_thread = std::this_thread::get_id();
    /// Real seconds.
    std::atomic<double> stirred_at = -1e9;

    std::mutex mutex;
    std::condition_variable_any moved_on;
    std::condition_variable released;
    // While it is above zero, each advance of the virtual clock waits out its length in real time.
    int holds = 0;
    /// The limits of the waived exchange holds: the virtual clock runs free up to the earliest.
    std::multiset<double> limits;
    /// The exchange holds by their connection's two ends.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<detail::ExchangeHoldState>> connections;
};

RealTime& real_time() {
    // Worker threads may still be asleep on it when the statics go.
    static RealTime& immortal = *new RealTime;
    return immortal;
}

// Puts scale, frame rates and the wake check back to their defaults too, so they have to be set
// after a start. Holds and limits that exist already stay in force.
void start(bool is_virtual) {
    frame_time = {};
    RealTime& real = real_time();
    real.is_virtual = is_virtual;
    real.started = Steady::now();
    real.virtual_now = 0;
    real.main_thread = std::this_thread::get_id();
    real.stirred_at = -1e9;
}

// The wait lasts at most as long in real time as the step in virtual time, so a held clock keeps
// to real pace but never stops: a step of 0.02 s under a hold takes up to 0.02 s. Time moves on
// even if the hold is still there. The wait lets go of the mutex, so that a hold can be released
// meanwhile.
void advance_virtual_time(double seconds) {
    RealTime& real = real_time();
    std::unique_lock lock(real.mutex);
    real.released.wait_for(lock, Seconds(seconds), [&] {
        return real.holds == 0 && (real.limits.empty() || real.virtual_now < *real.limits.begin());
    });
    real.virtual_now = real.virtual_now + seconds;
    real.moved_on.notify_all();
}

auto has_passed(double seconds) {
    // The due time is fixed when the check is made, not when it is first asked.
    return [due = Clock::real_now() + seconds] { return Clock::real_now() + rounding >= due; };
}

bool stirred_lately() { return Clock::real_now() - real_time().stirred_at < Clock::stir_hold; }

bool is_calm() {
    const int calm = frame_time.calm_frame_rate;
    // A calm rate of 0, or one that is not below the frame rate, turns calm frames off.
    return calm > 0 && calm < frame_time.frame_rate && !stirred_lately();
}

/// A calm frame looks in at each moment at which a quick one would have been due, and is cut short by a stir.
double wait_for_real_frame(double period) {
    const double quick = 1.0 / frame_time.frame_rate;
    double due = frame_time.last_frame_due + period;
    // At 60 frames a second and a calm rate of 10, it looks in at 1/60 to 5/60 s. A stir seen at
    // 2/60 makes the frame due right then, and clearing `calm` ends the loop.
    for (double look_in = frame_time.last_frame_due + quick; frame_time.calm && look_in + rounding < due;
         look_in += quick) {
        std::this_thread::sleep_for(Seconds(look_in - Clock::real_now()));
        if (stirred_lately() || (frame_time.woken && frame_time.woken())) {
            due = look_in;
            frame_time.calm = false;
        }
    }
    std::this_thread::sleep_for(Seconds(due - Clock::real_now()));
    const double now = Clock::real_now();
    // A late frame is followed by one at once, and then the pace starts again from there.
    frame_time.last_frame_due = std::max(due, now - period);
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
// Frame periods are one divided by this rate, so it must not be 0.
void Clock::set_frame_rate(int frames_per_second) { frame_time.frame_rate = std::max(frames_per_second, 1); }
int Clock::calm_frame_rate() { return frame_time.calm_frame_rate; }
void Clock::set_calm_frame_rate(int frames_per_second) { frame_time.calm_frame_rate = std::max(frames_per_second, 0); }
void Clock::stir() { real_time().stirred_at = real_now(); }
bool Clock::calm() { return frame_time.calm; }
void Clock::set_wake_check(bool (*woken)()) { frame_time.woken = woken; }
bool Clock::is_virtual() { return real_time().is_virtual; }

double Clock::real_now() {
    if (is_virtual()) return real_time().virtual_now;
    return Seconds(Steady::now() - real_time().started.load()).count();
}

std::int64_t Clock::utc_microseconds() {
    // Adding a half rounds to the nearest microsecond, where the cast alone would cut 19999.9999
    // down to 19999.
    if (is_virtual()) return real_time().virtual_utc_at_start + static_cast<std::int64_t>(real_now() * 1e6 + 0.5);
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::sleep(double seconds) {
    RealTime& real = real_time();
    // Written this way round, the test turns away NaN as well as zero and negative times.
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
        // No real time limit here: only the virtual clock or a stop ends the wait.
        real.moved_on.wait(lock, stop, has_passed(seconds));
    } else {
        // The condition is never true, so a notice meant for others cannot cut the wait short.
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
    // Settled before the period is chosen; the real clock's wait may still clear it when something
    // stirs.
    frame_time.calm = is_calm();
    double elapsed = 1.0 / (frame_time.calm ? frame_time.calm_frame_rate : frame_time.frame_rate);
    if (is_virtual()) {
        advance_virtual_time(elapsed);
    } else {
        elapsed = wait_for_real_frame(elapsed);
    }

    // The cap comes before the scale: a stall of 1 s at scale 2 gives 0.5 s of game time, while
    // `real_delta` keeps the whole second.
    const double game_elapsed = std::min<double>(elapsed, max_delta) * frame_time.scale;
    frame_time.real_delta = static_cast<float>(elapsed);
    frame_time.delta = static_cast<float>(game_elapsed);
    frame_time.now += game_elapsed;
    ++frame_time.frame;
}

bool Clock::next_fixed_step() {
    // At 60 frames a second, the first frame ends at 0.0167 and has no step, the second at 0.0333
    // and has the one to 0.02; after six frames, at 0.1, five steps have run. The last call of a
    // frame gives false, which also returns `now` and `delta` to the frame's values.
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

/// Guarded by the real time's mutex.
struct detail::ExchangeHoldState {
    void (*on_waived)() = nullptr;
    bool released = false;
    double limit = std::numeric_limits<double>::infinity();
    /// The end of each waiver.
    std::multiset<double> waivers;
    /// The exchange has set its limit since the latest waiver began.
    bool limit_is_fresh = false;
    std::pair<std::string, std::string> ends;

    /// What it adds to the holds now: a whole hold, or a limit, or nothing.
    bool holding = false, is_limited = false;
    // Points at its own entry in the clock's limits, and is valid only while `is_limited` is true.
    std::multiset<double>::iterator limited;

    // Takes back what it added last time, then adds what its state now calls for, so it can be
    // called after any change. Without a waiver, or until a fresh limit is set, it is a whole
    // hold. With a limit of 5 and waivers that end at 3 and 8, the clock runs free up to 3. Once
    // released it adds nothing.
    void apply(RealTime& real) {
        if (holding) --real.holds;
        if (is_limited) real.limits.erase(limited);
        is_limited = !released && !waivers.empty() && limit_is_fresh;
        holding = !released && !is_limited;
        if (holding) ++real.holds;
        if (is_limited) limited = real.limits.insert(std::min(limit, *waivers.begin()));
        real.released.notify_all();
    }

    void forget(RealTime& real) {
        const auto found = real.connections.find(ends);
        // A later hold may have connected with the same two ends and taken the entry over, and
        // that one must stay.
        if (found != real.connections.end() && found->second.get() == this) real.connections.erase(found);
    }
};

ExchangeHold::ExchangeHold(void (*on_waived)()) : state_(std::make_shared<detail::ExchangeHoldState>()) {
    state_->on_waived = on_waived;
    const std::lock_guard lock(real_time().mutex);
    state_->apply(real_time());
}

ExchangeHold::~ExchangeHold() { release(); }

void ExchangeHold::connect(const std::string& client_end, const std::string& server_end) {
    RealTime& real = real_time();
    const std::lock_guard lock(real.mutex);
    if (state_->released) return;
    state_->forget(real);
    state_->ends = {client_end, server_end};
    real.connections[state_->ends] = state_;
}

void ExchangeHold::limit(double until) {
    RealTime& real = real_time();
    const std::lock_guard lock(real.mutex);
    // The same time still counts when a new waiver has made the limit stale.
    if (state_->limit == until && state_->limit_is_fresh) return;
    state_->limit = until;
    state_->limit_is_fresh = true;
    state_->apply(real);
}

// Calling it again does nothing, so the destructor may follow an early release. A waiver can keep
// the state alive beyond this.
void ExchangeHold::release() {
    RealTime& real = real_time();
    const std::lock_guard lock(real.mutex);
    if (state_->released) return;
    state_->released = true;
    state_->forget(real);
    state_->apply(real);
}

WaivedHold::WaivedHold(const std::string& client_end, const std::string& server_end, double until) {
    void (*on_waived)() = nullptr;
    {
        RealTime& real = real_time();
        const std::lock_guard lock(real.mutex);
        const auto found = real.connections.find({client_end, server_end});
        // With no such connection `state_` stays null, and the destructor has nothing to undo.
        if (found == real.connections.end()) return;
        state_ = found->second;
        waiver_ = state_->waivers.insert(until);
        // A limit set before this waiver no longer counts, so the hold is whole again until the
        // exchange sets one anew.
        state_->limit_is_fresh = false;
        state_->apply(real);
        on_waived = state_->on_waived;
    }
    // Called after the mutex is let go, since a callback that set a limit or released a hold would
    // lock it again.
    if (on_waived) on_waived();
}

WaivedHold::~WaivedHold() {
    if (!state_) return;
    const std::lock_guard lock(real_time().mutex);
    state_->waivers.erase(waiver_);
    // Other waivers may remain, and then the limit moves to the earliest of them; after the last
    // one, an unreleased hold is whole again.
    state_->apply(real_time());
}

}  // namespace engine
