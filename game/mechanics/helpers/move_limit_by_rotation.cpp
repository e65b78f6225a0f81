/*
 * Turns the catapult's yaw into a share of moveStep each frame, and sets the position afresh from
 * startingPos so that the offsets do not add up.
 */
#include "game/mechanics/helpers/move_limit_by_rotation.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "game/mechanics/catapult/catapult.h"

namespace game {

void MoveLimitByRotation::describe(engine::Describe<MoveLimitByRotation>& type) {
    type.field("moveStep", &MoveLimitByRotation::moveStep);
    type.field("angleValue", &MoveLimitByRotation::angleValue);
}
ENGINE_TYPE(MoveLimitByRotation);

void MoveLimitByRotation::on_start() {
    catapult = Catapult::instance;
    startingPos = object().position();
}

void MoveLimitByRotation::update() {
    if (!catapult) return;
    const float yaw = catapult->object().local_euler().y;
    const bool faces_level = 90 < yaw && yaw < 270;
    // With angleValue 0.8 and moveStep 2, a yaw of 100 has a sine of about 0.985, so share is
    // about 0.92 and the object sits about 1.85 back. At 90 or 270 exactly, share is already 1.
    const float share = faces_level ? engine::inverse_lerp(angleValue, 1, std::abs(std::sin(engine::radians(yaw)))) : 1;
    object().set_position(startingPos - engine::Vec3::forward * (share * moveStep));
}

}  // namespace game
