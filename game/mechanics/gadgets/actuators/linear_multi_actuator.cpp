/*
 * Moves a body along a list of stops, one index for each activation. `activate` picks the stop
 * from `step` and `goBack` and sets out from wherever the body is, with the time starting afresh;
 * `fixed_update` drives it there and ends the activation.
 */
#include "game/mechanics/gadgets/actuators/linear_multi_actuator.h"

#include "engine/scene/describe.h"

namespace game {

void LinearMultiActuator::describe(engine::Describe<LinearMultiActuator>& type) {
    type.extends<TravellingActuator>();
    type.field("local_position", &LinearMultiActuator::local_position).in("cm");
    type.field("travelTimeBack", &LinearMultiActuator::travelTimeBack).in("s").at_least(0);
    type.field("goBack", &LinearMultiActuator::goBack);
    type.field("hasToGoBack", &LinearMultiActuator::hasToGoBack);
    type.property("step", &LinearMultiActuator::step);
    type.method("go_back", &LinearMultiActuator::go_back);
}
ENGINE_TYPE(LinearMultiActuator);

void LinearMultiActuator::on_create() {
    TravellingActuator::on_create();
    if (travelTimeBack <= 0) travelTimeBack = travelTime;
}

void LinearMultiActuator::activate(IActivator* activator) {
    if (local_position.empty()) return;
    const int next = goBack ? step - 1 : step + 1;
    if (next >= 0 && next < std::ssize(local_position)) {
        step = next;
    } else if (hasToGoBack) {
        // `step` stays as it is. With three stops and `step` 2, going on, this activation only
        // turns `goBack` on and travels to stop 2 again; the next one heads for stop 1.
        goBack = !goBack;
    }
    begin_travel(activator, object().local_position(), local_position.at(static_cast<std::size_t>(step)));
    play_sound("Interactive_Piston");
}

void LinearMultiActuator::on_activation_end(bool stop) {
    TravellingActuator::on_activation_end(stop);
    activated = translating = false;
    halt();
}

void LinearMultiActuator::fixed_update() {
    if (!translating) return;
    // `goBack` is read at every step, so a call of `go_back` on the way changes the duration of
    // the current travel too.
    const float t = progress(goBack ? travelTimeBack : travelTime);
    if (has_arrived(t)) {
        arrive();
        on_activation_end(false);
    } else {
        drive(t);
    }
    timePassed += engine::Clock::fixed_step;
}

}  // namespace game
