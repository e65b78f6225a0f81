/*
 * Drives a body's position and rotation together between two poses. `on_start` puts it at A,
 * `activate` chooses the ends by `goBack`, and `fixed_update` sets both velocities from the same
 * progress until it arrives. `waiting_at_a_` holds it at A until the first activation.
 */
#include "game/mechanics/gadgets/actuators/linear_rotating_actuator.h"

#include <cmath>

#include "engine/scene/describe.h"

namespace game {

namespace {

/// The axis of the turn, with the length of its angle in radians, the short way round.
engine::Vec3 rotation_vector(engine::Quat turn) {
    // A quaternion and its negative are the same rotation, so a negative w is flipped to get the
    // shorter turn. A turn of 270° about y has y 0.71 and w -0.71; it becomes y -0.71, which gives
    // 90° the other way.
    const engine::Vec3 part = engine::Vec3{turn.x, turn.y, turn.z} * (turn.w < 0 ? -1.0f : 1.0f);
    return normalized(part) * (2 * std::atan2(length(part), std::abs(turn.w)));
}

void log_rotation(std::string_view label, engine::Quat q) {
    engine::log_info("{} --> ({:.1f}, {:.1f}, {:.1f}, {:.1f})", label, q.x, q.y, q.z, q.w);
}

}  // namespace

void LinearRotatingActuator::describe(engine::Describe<LinearRotatingActuator>& type) {
    type.extends<TravellingActuator>();
    type.field("local_position_A", &LinearRotatingActuator::local_position_A).in("cm");
    type.field("local_position_B", &LinearRotatingActuator::local_position_B).in("cm");
    type.field("local_rotation_A", &LinearRotatingActuator::local_rotation_A).in("°");
    type.field("local_rotation_B", &LinearRotatingActuator::local_rotation_B).in("°");
    type.field("rotationCurve", &LinearRotatingActuator::rotationCurve);
    type.property("goBack", &LinearRotatingActuator::goBack);
}
ENGINE_TYPE(LinearRotatingActuator);

void LinearRotatingActuator::on_start() {
    object().set_local_euler(local_rotation_A);
    object().set_local_position(local_position_A);
    startLocalPos = local_position_A;
    destLocalPos = local_position_B;
    prepare_turn(local_rotation_A, local_rotation_B);
    activated = translating = goBack = false;
    waiting_at_a_ = true;
    timePassed = 0;
}

void LinearRotatingActuator::activate(IActivator* activator) {
    if (activated) return;
    if (goBack) {
        begin_travel(activator, local_position_B, local_position_A);
        prepare_turn(local_rotation_B, local_rotation_A);
    } else {
        begin_travel(activator, local_position_A, local_position_B);
        prepare_turn(local_rotation_A, local_rotation_B);
    }
    // Flipped on setting out, not on arrival, so from here on it tells the direction of the next
    // travel.
    goBack = !goBack;
    waiting_at_a_ = false;
    log_rotation("Start Rotation", startLocalQuatRot);
    log_rotation("Destination Rotation", endLocalQuatRot);
}

void LinearRotatingActuator::fixed_update() {
    // Progress is held at 0 before the first activation. With a `travelTime` of 0, `progress`
    // would give 1 and send the arm to B at the start.
    const float t = waiting_at_a_ ? 0 : progress(travelTime);
    if (has_arrived(t)) {
        translating = activated = false;
        arrive();
        rb->angular_velocity = {};
        object().set_rotation(in_world(endLocalQuatRot));
        on_activation_end(false);
    } else {
        drive(t);
        drive_turn(t);
    }
    // The clock stands still once the arm has arrived, so progress stays at the end and the branch
    // above keeps it in its final pose.
    if (translating) timePassed += engine::Clock::fixed_step;
}

// Both quaternions are fixed here, so a change to the rotation fields during a travel waits for
// the next activation.
void LinearRotatingActuator::prepare_turn(engine::Vec3 from, engine::Vec3 to) {
    startLocalRot = from;
    destLocalRot = to;
    startLocalQuatRot = engine::Quat::from_euler(startLocalRot);
    endLocalQuatRot = engine::Quat::from_euler(destLocalRot);
}

void LinearRotatingActuator::drive_turn(float progress) {
    const engine::Quat wanted = in_world(slerp(startLocalQuatRot, endLocalQuatRot, rotationCurve.evaluate(progress)));
    // The product is the turn still missing from the present rotation, in world space. Divided by
    // the step it becomes the speed that covers it within one step, so an error of the last step
    // is made up in this one.
    rb->angular_velocity = rotation_vector(wanted * inverse(object().rotation())) / engine::Clock::fixed_step;
}

engine::Quat LinearRotatingActuator::in_world(engine::Quat local) const {
    const auto parent = object().parent();
    return parent ? local * parent->rotation() : local;
}

}  // namespace game
