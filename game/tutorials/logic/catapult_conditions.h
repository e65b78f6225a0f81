#pragma once

// Holds OnArmAngleReached and OnPositionReached.

#include "game/tutorials/logic/custom_tutorial_logic.h"

namespace game {

/// The arm is pulled far enough. That also loads a rock and shows the aim line.
class OnArmAngleReached : public ActionTutorialTrigger<> {
public:
    float targetAngle = 50;  ///< Degrees above level. The arm rests at 45, and is pulled towards 0.
    bool debugAngle = false;

    static void describe(engine::Describe<OnArmAngleReached>& type);

private:
    engine::Event<>& action() override;
    void OnComplete() override;
};

/// The catapult stands near a place; not any more once it has moved away again.
class OnPositionReached : public ActionTutorialTrigger<engine::Object&> {
public:
    engine::Ref<engine::Object> targetTrasform;
    float minDistance = 0.1f;  ///< From the arm's axle.
    bool debugDistance = false;

    static void describe(engine::Describe<OnPositionReached>& type);

private:
    engine::Event<engine::Object&>& action() override;
    void OnComplete(engine::Object& catapult) override;
};

}  // namespace game
