/*
 * Answers an activation by playing an animation, and ends the activation in the same call without
 * waiting for the animation to finish. With two states, currentStateHash is the memory between
 * calls: activate() reads it to choose the effect, and ButtonOff() flips it and plays the result.
 * An animation event that calls ButtonOff() flips the same memory, and so changes what the next
 * activation plays.
 */
#include "game/mechanics/gadgets/wiring/activatable_animator.h"

#include "engine/scene/describe.h"
#include "game/mechanics/effects/activation_vfx.h"

namespace game {

void Activatable_Animator::describe(engine::Describe<Activatable_Animator>& type) {
    type.extends<GO_IActivatable>();
    type.field("animator", &Activatable_Animator::animator);
    type.field("state_name", &Activatable_Animator::state_name);
    type.field("secondStateName", &Activatable_Animator::secondStateName);
    type.field("eventp", &Activatable_Animator::eventp);
    type.method("ButtonOff", &Activatable_Animator::ButtonOff);
    type.method("InvokeEvent", &Activatable_Animator::InvokeEvent);
}
ENGINE_TYPE(Activatable_Animator);

void Activatable_Animator::on_create() {
    GO_IActivatable::on_create();
    state_hash = engine::Animator::hash(state_name);
    // Counting the second state as the last one played makes the first activation play state_name:
    // with Down and Up, the memory starts at Up, so Down comes first.
    if (!secondStateName.empty()) secondStateHash = currentStateHash = engine::Animator::hash(secondStateName);
    vfx = object().get<ActivationVFX>();
}

void Activatable_Animator::activate(IActivator* activator) {
    GO_IActivatable::activate(activator);
    // Read before ButtonOff() flips currentStateHash; read afterwards, the answer would be
    // reversed.
    const bool first = secondStateName.empty() || currentStateHash == secondStateHash;
    if (secondStateName.empty()) {
        animator->play(state_hash);
    } else {
        ButtonOff();
    }
    if (vfx) first ? vfx->PlayVFX(true) : vfx->StopVFX();
    on_activation_end(false);
}

void Activatable_Animator::ButtonOff() {
    currentStateHash = currentStateHash == secondStateHash ? state_hash : secondStateHash;
    animator->play(currentStateHash);
}

}  // namespace game
