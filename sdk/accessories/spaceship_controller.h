#pragma once

#include "engine/animation/animator.h"
#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Flies a model of the spaceship with the `MagnetTracker` on its object, and spins it when the toy is moved fast.
/// The `Animator` belongs on a child, so that a spin adds to the toy's pose. Its states are "BackFlip", "FrontFlip",
/// "RollLeft" and "RollRight", and each ends by calling `OnAnimationEnded`.
///
///     SpaceshipController: {}
class SpaceshipController : public engine::Component {
public:
    enum class SpinType { BACK_FLIP, FRONT_FLIP, LEFT_ROLL, RIGHT_ROLL };

    static void describe(engine::Describe<SpaceshipController>& type);

    /// Nothing happens while a spin runs.
    void GoIntoSpin(SpinType spin);
    /// By the hash of its trigger.
    void StartAnimation(int animId);
    void OnAnimationEnded() { _spinStarted = false; }

private:
    void on_start() override;
    void update() override;
    void follow_toy();

    engine::Ref<MagnetTracker> _magnetTracker;
    bool _spinStarted = false;
    engine::Ref<engine::Animator> _spinAnimator;
};

}  // namespace nubo
