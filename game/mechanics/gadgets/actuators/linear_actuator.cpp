/*
 * Moves a body between two places in one or more legs. `activate` sets out, `fixed_update` drives,
 * and `finish_travel` flips `goBack` and activates again while return trips are due.
 * `remainingTime` carries what is left of a cut travel over to the next activation.
 */
#include "game/mechanics/gadgets/actuators/linear_actuator.h"

#include "engine/scene/describe.h"

namespace game {

void LinearActuator::describe(engine::Describe<LinearActuator>& type) {
    type.extends<TravellingActuator>();
    type.field("local_position_A", &LinearActuator::local_position_A).in("cm");
    type.field("local_position_B", &LinearActuator::local_position_B).in("cm");
    type.field("travelRepetitions", &LinearActuator::travelRepetitions).at_least(0);
    type.property("goBack", &LinearActuator::goBack);
    type.property("times", &LinearActuator::times);
}
ENGINE_TYPE(LinearActuator);

void LinearActuator::activate(IActivator* activator) {
    if (activated) return;
    begin_travel(activator, object().local_position(), goBack ? local_position_A : local_position_B);
    // Counted on setting out for A. With `travelRepetitions` 1 it goes to B with `times` 0, back
    // with `times` 1, and then rests.
    if (goBack && times < travelRepetitions) ++times;
    trueTravelTime = remainingTime > 0 ? remainingTime : travelTime;
    play_sound("Interactive_Piston");
}

void LinearActuator::on_activation_end(bool stop) {
    TravellingActuator::on_activation_end(stop);
    activated = translating = false;
    halt();
    // Cut at 0.4 s of 1 s, this leaves 0.6 s. `goBack` is not flipped here, so the next activation
    // has the same destination.
    remainingTime = trueTravelTime - timePassed;
}

void LinearActuator::fixed_update() {
    if (!translating) return;
    const float t = progress(trueTravelTime);
    if (has_arrived(t)) {
        finish_travel();
    } else {
        drive(t);
    }
    timePassed += engine::Clock::fixed_step;
}

void LinearActuator::finish_travel() {
    arrive();
    // This clears `activated`, or the `activate` below would be ignored. It also sets
    // `remainingTime`, so the reset to 0 has to follow it.
    on_activation_end(false);
    remainingTime = 0;
    goBack = !goBack;
    if (times < travelRepetitions) {
        activate(nullptr);
    } else {
        times = 0;
    }
}

}  // namespace game
