#include "sdk/accessories/spaceship_controller.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "sdk/accessories/follow_toy.h"

namespace nubo {

void SpaceshipController::describe(engine::Describe<SpaceshipController>& type) {
    type.method("GoIntoSpin", &SpaceshipController::GoIntoSpin);
    type.method("OnAnimationEnded", &SpaceshipController::OnAnimationEnded);
    type.property("_spinStarted", &SpaceshipController::_spinStarted);
}
ENGINE_TYPE(SpaceshipController);

void SpaceshipController::on_start() {
    _magnetTracker = object().get<MagnetTracker>();
    _spinAnimator = object().get_in_children<engine::Animator>();
}

void SpaceshipController::update() {
    constexpr float roll_speed = 10;  // Scene units a second.
    constexpr float flip_speed = 8;   // Radians a second.
    if (!_magnetTracker->IsTracking()) return;
    follow_toy();

    const float sideways = _magnetTracker->Velocity().x, nodding = _magnetTracker->AngularVelocity().x;
    if (std::abs(sideways) > roll_speed) GoIntoSpin(sideways > 0 ? SpinType::RIGHT_ROLL : SpinType::LEFT_ROLL);
    if (std::abs(nodding) > flip_speed) GoIntoSpin(nodding > 0 ? SpinType::FRONT_FLIP : SpinType::BACK_FLIP);
}

void SpaceshipController::follow_toy() {
    constexpr float full_bank = -30;
    MagnetTracker& toy = *_magnetTracker;
    const engine::Vec3 velocity = toy.Velocity();
    object().set_position(lerp(object().position(), toy.Position(), follow_share(velocity)));
    const float bank = std::abs(velocity.x) > 1 ? full_bank * normalized(velocity).x : 0;
    const auto attitude = engine::Quat::from_euler(toy.Pitch() - 90, 90 - toy.Yaw(), bank);
    object().set_rotation(slerp(object().rotation(), attitude, follow_share(toy.AngularVelocity())));
    if (toy.BufferingEnabled) toy.NextBufferedLocalization();
}

void SpaceshipController::GoIntoSpin(SpinType spin) {
    constexpr std::string_view triggers[] = {"BackFlip", "FrontFlip", "RollLeft", "RollRight"};
    const auto index = static_cast<std::size_t>(spin);
    if (!_spinStarted && index < std::size(triggers)) StartAnimation(engine::Animator::hash(triggers[index]));
}

void SpaceshipController::StartAnimation(int animId) {
    _spinStarted = true;
    _spinAnimator->set_trigger(animId);
}

}  // namespace nubo
