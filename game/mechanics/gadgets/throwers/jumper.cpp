/*
 * Throws a body at a target through one shared step, reached either by an activation or by a
 * collision that passes the filter and is fast enough. While inactive it ignores both.
 */
#include "game/mechanics/gadgets/throwers/jumper.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/mechanics/helpers/physics_utilities.h"

namespace game {

void Jumper::describe(engine::Describe<Jumper>& type) {
    type.extends<GO_IActivatable>();
    type.field("jumper", &Jumper::jumper);
    type.field("isActive", &Jumper::isActive);
    type.field("target", &Jumper::target);
    type.field("launchAngle", &Jumper::launchAngle).in("°").range(-90, 90);
    type.field("minVelocity", &Jumper::minVelocity).in("cm²/s²").at_least(0);
    type.field("jumpEvent", &Jumper::jumpEvent);
    type.field("filter", &Jumper::filter);
    type.method("SetActive", &Jumper::SetActive);
}
ENGINE_TYPE(Jumper);

void Jumper::on_create() {
    GO_IActivatable::on_create();
    if (!jumper) jumper = object().get<engine::Rigidbody>();
}

void Jumper::activate(IActivator* activator) {
    if (!isActive) return;
    GO_IActivatable::activate(activator);
    jump();
}

void Jumper::on_collision_enter(const engine::Collision& collision) {
    // A collider without a body counts as speed 0, which never exceeds a minimum of 0 or more, so
    // fixed scenery sets nothing off. The comparison is between squares: a minimum of 9 needs a
    // strike faster than 3.
    const float squared_speed = collision.other_body ? length_squared(collision.relative_velocity) : 0;
    if (filter.filter(collision.other) && isActive && squared_speed > minVelocity) jump();
}

void Jumper::jump() {
    if (!jumper) return;
    Physics_Utilities::launch_routine(*this, jumper, target, launchAngle, {}, object().parent());
    jumpEvent();
}

}  // namespace game
