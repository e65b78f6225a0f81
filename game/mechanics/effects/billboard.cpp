/*
 * Places a sign over the followed object at the end of each frame, and turns it about the vertical
 * in update(). The position comes from a routine that on_start() begins only if there is something
 * to follow, and that ends once this is gone; the turning goes on regardless.
 */
#include "game/mechanics/effects/billboard.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/catapult_camera.h"

namespace game {

using engine::Vec3;

void Billboard::describe(engine::Describe<Billboard>& type) {
    type.field("amplitude", &Billboard::amplitude);
    type.field("frequency", &Billboard::frequency);
    type.field("followed", &Billboard::followed);
}
ENGINE_TYPE(Billboard);

void Billboard::on_start() {
    if (!followed) return;
    colliderToFollow = followed->get<engine::Collider>();
    heightDifference = object().position().y - followed->position().y;
    start_routine(follow());
}

engine::Routine Billboard::follow() {
    while (true) {
        co_await engine::end_of_frame();
        if (!followed) co_return;
        const Vec3 point = colliderToFollow ? colliderToFollow->bounds().center : followed->position();
        // With a frequency of 1 and an amplitude of 0.5, it is 0.5 up after half a second and 0.5
        // down after one and a half.
        const auto bob = static_cast<float>(std::sin(engine::Clock::fixed_now() * engine::pi * frequency));
        object().set_position(point + Vec3::up * (heightDifference + bob * amplitude));
    }
}

void Billboard::update() {
    if (!Catapult::instance) return;
    if (!camera_) camera_ = find_catapult_camera();
    if (!camera_) return;
    const Vec3 to_camera = camera_->position() - object().position();
    // Without the height difference the sign stays upright.
    object().set_rotation(engine::Quat::look_rotation({to_camera.x, 0, to_camera.z}));
}

}  // namespace game
