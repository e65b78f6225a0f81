/*
 * Turns its object towards the target's position in every update. A lookup that finds nothing
 * leaves an assigned targetTransform alone, and while there is none the object keeps its rotation.
 */
#include "game/tutorials/hint_look_at.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace game {

void HintLookAt::describe(engine::Describe<HintLookAt>& type) {
    type.field("target", &HintLookAt::target);
    type.field("targetTransform", &HintLookAt::targetTransform);
    type.method("FindTarget", &HintLookAt::FindTarget);
}
ENGINE_TYPE(HintLookAt);

void HintLookAt::FindTarget() {
    if (const auto found = engine::find_object(target)) targetTransform = found;
}

void HintLookAt::update() {
    if (targetTransform) object().look_at(targetTransform->position());
}

}  // namespace game
