/*
 * Turns the pivot's body by setting its angular velocity at each step. `activate` starts a
 * rotation through `begin_rotation`, `fixed_update` follows `speedCurve` until `finish_rotation`,
 * and `on_activation_end` halts the body and records what is left. Step counters tell whether
 * activations follow straight on from each other, and angles are measured from the pivot's
 * rotation at the start.
 */
#include "game/mechanics/gadgets/actuators/rotating_system.h"

#include "engine/scene/describe.h"
#include "game/mechanics/effects/activation_vfx.h"

namespace game {

void RotatingSystem::describe(engine::Describe<RotatingSystem>& type) {
    type.extends<GO_IActivatable>();
    type.field("angle_0", &RotatingSystem::angle_0).in("°");
    type.field("angle_1", &RotatingSystem::angle_1).in("°");
    type.field("direction", &RotatingSystem::direction);
    type.field("rotationTime", &RotatingSystem::rotationTime).in("s").at_least(0);
    type.field("speedCurve", &RotatingSystem::speedCurve);
    type.field("is_z_rotation", &RotatingSystem::is_z_rotation);
    type.field("pivot", &RotatingSystem::pivot);
    type.property("rotating", &RotatingSystem::rotating);
    type.property("angle_at_activation_time", &RotatingSystem::angle_at_activation_time);
}
ENGINE_TYPE(RotatingSystem);

void RotatingSystem::on_create() {
    GO_IActivatable::on_create();
    rb = pivot->get<engine::Rigidbody>();
    // A free body turns about its centre of mass, so this makes it turn about the pivot's own
    // origin.
    rb->center_of_mass = engine::Vec3::zero;
    vfx = object().get<ActivationVFX>();
}

void RotatingSystem::activate(IActivator* activator) {
    if (!activated) {
        GO_IActivatable::activate(activator);
        activated = true;
        // A rotation that follows directly on a finished one does not play the effect again.
        if (vfx && !ended_last_fixed_update()) vfx->PlayVFX(true);
        begin_rotation();
    }
    // An ignored activation counts here too. The reset has to come after `begin_rotation`, which
    // reads the old count to learn whether the activation before was recent.
    fixed_updates_since_activation = 0;
}

void RotatingSystem::begin_rotation() {
    rotationAngle = keepAngle ? remainingAngle : next_rotation_angle();
    trueRotationTime = keepAngle ? remainingTime : rotationTime;
    rotating = true;
    // Only a rotation that follows straight on from a whole one takes over its overshoot.
    if (keepAngle || !activated_last_fixed_update()) timePassed = missed_angle = 0;
    prevAngle = lastAngle = 0;
    angle_at_activation_time = pivot->local_euler().y;
    rotation_at_activation_time_ = pivot->local_rotation();
    // Finishing a cut rotation does not use up a turn of the two angles.
    if (!keepAngle) switchAngles = !switchAngles;
    fixed_updates_count = 0;
}

void RotatingSystem::on_activation_end(bool stop) {
    GO_IActivatable::on_activation_end(stop);
    // A halted body no longer covers the turn that this step gave it.
    if (rotating) place_at(lastAngle);
    activated = rotating = false;
    rb->kinematic = true;
    rb->angular_velocity = {};
    remainingAngle = rotationAngle - lastAngle;
    remainingTime = trueRotationTime - timePassed;
    // 90° in 1 s, cut at 0.4 s on a linear curve, leaves 54° and 0.6 s. After a whole rotation
    // time may seem to be left, as `finish_rotation` has already lowered `timePassed`, but the
    // angle left is 0.
    keepAngle = remainingAngle != 0 && remainingTime > 0;
}

void RotatingSystem::fixed_update() {
    ++fixed_updates_since_activation;
    ++fixed_updates_count;
    if (!rotating) return;
    timePassed += engine::Clock::fixed_step;
    if (trueRotationTime <= 0) return;

    const float share = timePassed / trueRotationTime;
    if (share >= 1) return finish_rotation(share - 1);
    lastAngle = speedCurve.evaluate(share) * rotationAngle + std::exchange(missed_angle, 0);
    turn_to(lastAngle);
}

void RotatingSystem::finish_rotation(float overshoot) {
    prevAngle = lastAngle = rotationAngle;
    missed_angle = speedCurve.evaluate(overshoot) * next_rotation_angle();
    // Keeps the surplus: with a `rotationTime` of 0.05 s and steps of 0.02 s, the third step
    // reaches 0.06 s and 0.01 s is left over.
    timePassed -= trueRotationTime;
    fixed_updates_count_at_end = fixed_updates_count;
    on_activation_end(false);
}

void RotatingSystem::turn_to(float angle) {
    // Only the difference from the last step is turned: 1.8° in a step of 0.02 s gives 90° per
    // second.
    const float turn = angle - std::exchange(prevAngle, angle);
    rb->kinematic = false;
    rb->angular_velocity = axis() * engine::radians(turn / engine::Clock::fixed_step);
    // Above the body's speed limit the velocity is dropped and the pivot is set to its angle
    // directly.
    if (length(rb->angular_velocity) <= rb->max_angular_speed) return;
    rb->angular_velocity = {};
    place_at(angle);
}

void RotatingSystem::place_at(float angle) {
    const auto parent = pivot->parent();
    // The local rotation is relative to the parent, so the world axis has to be brought into the
    // parent's space first.
    const engine::Vec3 local_axis = parent ? parent->direction_to_local(axis()) : axis();
    pivot->set_local_rotation(engine::Quat::from_angle_axis(angle, local_axis) * rotation_at_activation_time_);
}

engine::Vec3 RotatingSystem::axis() const {
    const engine::Vec3 line = is_z_rotation ? object().forward() : object().up();
    return direction == RotatingDirection::LEFT ? line : direction == RotatingDirection::RIGHT ? -line : engine::Vec3();
}

}  // namespace game
