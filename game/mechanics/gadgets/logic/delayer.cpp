/*
 * Holds activations back with one timer each. `activate` moves a timer from the free stack to the
 * active list, and `update` moves it back when it has run out and fires `connected`. The two loop
 * guards cover the calls to `connected`, not the start of a delay, so a loop through here repeats
 * after each delay.
 */
#include "game/mechanics/gadgets/logic/delayer.h"

#include "engine/scene/describe.h"

namespace game {

void Delayer::describe(engine::Describe<Delayer>& type) {
    type.extends<GO_IActivatable>();
    type.field("delay_seconds", &Delayer::delay_seconds).in("s").at_least(0);
    type.field("connected", &Delayer::connected);
    type.method("activate_connected", &Delayer::activate_connected);
}
ENGINE_TYPE(Delayer);

void Delayer::activate(IActivator*) {
    if (timers.empty()) timers.emplace_back();
    active_timers.push_back(timers.back());
    timers.pop_back();
    active_timers.back().Reset(delay_seconds);
}

void Delayer::activate_connected() {
    if (connected) activating_.run([this] { connected->activate(this); });
}

void Delayer::on_activation_end(bool) {
    // It does not touch the timers, so an end can overtake an activation that is still waiting.
    if (connected) ending_.run([this] { connected->on_activation_end(false); });
}

void Delayer::update() {
    completed_timers_indices.clear();
    for (int i = 0; const zun::Timer& timer : active_timers) {
        if (timer.active && timer.RemainingTime() <= 0) completed_timers_indices.push_back(i);
        ++i;
    }
    // Last first, so that the other indices hold, also when the activation comes back and starts a new delay.
    for (auto index = completed_timers_indices.rbegin(); index != completed_timers_indices.rend(); ++index) {
        // With indices 0 and 2 done, 2 is erased first; erasing 0 first would have moved it to 1.
        const auto timer = active_timers.begin() + *index;
        timers.push_back(*timer);
        timers.back().active = false;
        active_timers.erase(timer);
        activate_connected();
    }
}

}  // namespace game
