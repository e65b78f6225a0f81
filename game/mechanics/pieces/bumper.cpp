/*
 * Two kinds of contact feed throw_on: a trigger entry, which counts only while isTriggerActive
 * holds, and a solid collision, which ignores that flag. throw_on asks the filter, hands the other
 * object's rigidbody to the launch helper, then marks the pad's sequence element and plays its
 * effect. Only the collision path passes a parent and plays the sample.
 */
#include "game/mechanics/pieces/bumper.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/mechanics/effects/activation_vfx.h"
#include "game/mechanics/helpers/physics_utilities.h"
#include "game/mechanics/pieces/sequence_element.h"

namespace game {

void Bumper::describe(engine::Describe<Bumper>& type) {
    type.field("target", &Bumper::target);
    type.field("launchAngle", &Bumper::launchAngle).in("°").range(-90, 90);
    type.field("filter", &Bumper::filter);
    type.field("world", &Bumper::world);
    type.field("isTriggerActive", &Bumper::isTriggerActive);
    type.method("SetTriggerActive", &Bumper::SetTriggerActive);
}
ENGINE_TYPE(Bumper);

void Bumper::on_create() {
    se = object().get<SequenceElement>();
    impactVFX = object().get<ActivationVFX>();
}

void Bumper::on_trigger_enter(engine::Collider& other) {
    if (isTriggerActive) throw_on(other.object(), {});
}

void Bumper::on_collision_enter(const engine::Collision& collision) {
    if (!throw_on(collision.other, world)) return;
    if (const auto audio = AudioManager::I()) audio->PlaySample("Interactive_Bumper");
}

bool Bumper::throw_on(engine::Object& other, engine::Ref<engine::Object> parent) {
    // A rejected object gets no launch, mark or effect, and the false result keeps the collision
    // path silent too.
    if (!filter.filter(other)) return false;
    Physics_Utilities::launch_routine(*this, other.get_in_parents<engine::Rigidbody>(), target, launchAngle, {},
                                      parent);
    mark_interaction(se);
    if (impactVFX) impactVFX->PlayVFX(true);
    return true;
}

}  // namespace game
