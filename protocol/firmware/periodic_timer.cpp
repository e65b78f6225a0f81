#include "protocol/firmware/periodic_timer.h"

#include <algorithm>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/sleep.h"

namespace DalvaneAPI::FirmwareUpgrade {
namespace {

using engine::Clock;

constexpr double never = std::numeric_limits<double>::infinity();
/// A sleep may end this much early, through rounding.
constexpr double tolerance = 1e-3;

}  // namespace

PeriodicTimer::PeriodicTimer(double period_seconds, std::function<void()> tick)
    : period_(period_seconds),
      tick_(std::move(tick)),
      due_(never),
      thread_(std::bind_front(&PeriodicTimer::run, this)) {}

void PeriodicTimer::restart() { due_ = Clock::real_now() + period_; }

void PeriodicTimer::stop() { due_ = never; }

bool PeriodicTimer::is_due() const { return Clock::real_now() + tolerance >= due_; }

void PeriodicTimer::run(const std::stop_token& stop) {
    // A new deadline is always a whole period away, so a sleep of no more than that never has to be cut short.
    while (engine::sleep_unless_stopped(std::clamp(due_ - Clock::real_now(), 0.0, period_), stop)) {
        double served = due_;
        if (!is_due()) continue;
        tick_();
        due_.compare_exchange_strong(served, Clock::real_now() + period_);
    }
}

}  // namespace DalvaneAPI::FirmwareUpgrade
