/*
 * Attaches a counter to each subscribed stream some time after the link is made, and writes one
 * row per counter at every update. The listeners refer into _counters, so Shutdown releases the
 * board before it clears them.
 */
#include "sdk/debug/host_rx_monitor.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

ENGINE_TYPE(HostRxMonitor);

void HostRxMonitor::on_start() {
    NuboComponent::on_start();
    _display = object().get_in_children<engine::ui::Text>();
}

void HostRxMonitor::Initialize() { pending_ = start_routine(start_counting()); }

void HostRxMonitor::Shutdown() {
    // Stopped first, so that a link lost during the wait leaves no routine to use the board
    // afterwards.
    pending_.stop();
    release_board();
    _counters.clear();
}

template <class... Args>
void HostRxMonitor::count(BoardMessage stream, std::string label, engine::Event<Args...>& event) {
    if (!Controller()->IsSubscribedTo(stream.block, stream.sub)) return;
    // A std::list never moves its elements, so the reference stays valid as further counters are
    // added.
    listen(event.subscribe([&counter = _counters.emplace_back(std::move(label))](Args...) { counter.Increment(); }));
}

engine::Routine HostRxMonitor::start_counting() {
    // Leaves other components time to subscribe, since count skips a stream that has no
    // subscription at that moment.
    co_await engine::real_seconds(2);
    const auto board = device();
    count(messages::localization, "Localization", board->Magnet().OnMagnetLocalization);
    count(messages::acceleration, "Accelerometer calibrated", board->Accelerometer().OnCalibratedData);
    count(messages::gyroscope, "Gyroscope calibrated", board->Gyroscope().OnCalibratedData);
    count(messages::calibrated_field, "Ferrix calibrated", board->Magnetometer().OnCalibratedData);
    count(messages::earth_field, "Earth field", board->Magnetometer().OnEarthField);
}

void HostRxMonitor::update() {
    std::string rates;
    for (Counter& counter : _counters) {
        counter.UpdateRate();
        rates += fmt::format("[{0}] {1}\n", counter.CurrentRate(), counter.Label());
    }
    _display->set_text(std::move(rates));
}

}  // namespace nubo
