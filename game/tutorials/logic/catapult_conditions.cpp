/*
 * Judges tutorial steps by how the catapult is handled. Each class names one of the catapult's
 * events in action; the base class subscribes to it when the step begins, and OnComplete then
 * measures each time the event is raised. The catapult must exist by then, and nothing is measured
 * until it or its arm moves.
 */
#include "game/tutorials/logic/catapult_conditions.h"

#include "engine/scene/describe.h"
#include "game/mechanics/catapult/catapult.h"

namespace game {

void OnArmAngleReached::describe(engine::Describe<OnArmAngleReached>& type) {
    type.field("targetAngle", &OnArmAngleReached::targetAngle);
    type.field("debugAngle", &OnArmAngleReached::debugAngle);
}
ENGINE_TYPE(OnArmAngleReached);

engine::Event<>& OnArmAngleReached::action() { return Catapult::instance->onArmMoving; }

void OnArmAngleReached::OnComplete() {
    Catapult& catapult = *Catapult::instance;
    // An arm that is pulled right down reads 0, not 360.
    const float lift = catapult.ArmAngle() < 1 ? 0 : 360 - catapult.ArmAngle();
    if (debugAngle) engine::log_info("Arm current angle ---> {}", lift);
    // With a targetAngle of 30, an ArmAngle of 315 gives a lift of 45 and returns here, while 340
    // gives 20 and completes the condition.
    if (lift > targetAngle) return;
    completed = true;
    catapult.LoadBallRock();
    catapult.ShowTrajectory(true);
}

void OnPositionReached::describe(engine::Describe<OnPositionReached>& type) {
    type.field("targetTrasform", &OnPositionReached::targetTrasform);
    type.field("minDistance", &OnPositionReached::minDistance);
    type.field("debugDistance", &OnPositionReached::debugDistance);
}
ENGINE_TYPE(OnPositionReached);

engine::Event<engine::Object&>& OnPositionReached::action() { return Catapult::instance->onCatapultMoving; }

void OnPositionReached::OnComplete(engine::Object& catapult) {
    if (!targetTrasform) return;
    const float away = distance(catapult.position(), targetTrasform->position());
    // Assigned afresh on every move, not latched, so the latest position counts. A distance equal
    // to minDistance is near enough.
    completed = away <= minDistance;
    if (debugDistance) engine::log_info("DISTANCE {}", away);
}

}  // namespace game
