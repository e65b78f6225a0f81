/*
 * Supplies the steps of a straight travel to the derived actuators, which decide when to call
 * them. `begin_travel` stores the ends and restarts the clock, `drive` is called at each step on
 * the way, and `arrive` halts the body at its destination. The derived class advances `timePassed`
 * and clears `translating`.
 */
#include "game/mechanics/gadgets/actuators/travelling_actuator.h"

#include "engine/scene/describe.h"
#include "game/mechanics/effects/activation_vfx.h"

namespace game {

void TravellingActuator::describe(engine::Describe<TravellingActuator>& type) {
    type.extends<GO_IActivatable>();
    type.field("travelTime", &TravellingActuator::travelTime).in("s").at_least(0);
    type.field("translationCurve", &TravellingActuator::translationCurve);
}

void TravellingActuator::on_create() {
    GO_IActivatable::on_create();
    rb = object().get<engine::Rigidbody>();
    vfx = object().get<ActivationVFX>();
}

void TravellingActuator::begin_travel(IActivator* activator, engine::Vec3 from, engine::Vec3 to) {
    GO_IActivatable::activate(activator);
    activated = translating = true;
    if (vfx) vfx->PlayVFX(true);
    startLocalPos = from;
    destLocalPos = to;
    timePassed = 0;
}

void TravellingActuator::drive(float progress) {
    // Unclamped, so a curve that goes above 1 carries the body past its destination for a while.
    const engine::Vec3 local = lerp_unclamped(startLocalPos, destLocalPos, translationCurve.evaluate(progress));
    const auto parent = object().parent();
    const engine::Vec3 place = parent ? parent->point_to_world(local) : local;
    rb->kinematic = false;
    // Measured from where the body really is, so a lag is made up in the next step: 0.1 units off,
    // with a step of 0.02 s, gives 5 units per second.
    rb->velocity = (place - object().position()) / engine::Clock::fixed_step;
}

void TravellingActuator::halt() {
    rb->kinematic = true;
    rb->velocity = {};
}

void TravellingActuator::arrive() {
    halt();
    object().set_local_position(destLocalPos);
}

}  // namespace game
