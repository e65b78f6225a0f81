#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace DalvaneAPI::FirmwareUpgrade {

/// Calls a function on a thread of its own, each time that a period of real time has passed. It begins stopped.
/// `restart` and `stop` never wait, so any thread may call them under any lock; only the destructor joins.
class PeriodicTimer {
public:
    PeriodicTimer(double period_seconds, std::function<void()> tick);

    /// The next tick comes a whole period from now.
    void restart();
    void stop();
    /// False in a tick that a `restart` or `stop` has overtaken.
    bool is_due() const;

private:
    void run(const std::stop_token& stop);

    const double period_;
    const std::function<void()> tick_;
    std::atomic<double> due_;
    std::jthread thread_;
};

}  // namespace DalvaneAPI::FirmwareUpgrade
