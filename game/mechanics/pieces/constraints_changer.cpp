/*
 * Rewrites which position and rotation axes of the body are frozen, either when an accepted object
 * hits this one or when ChangeConstraints is called directly. isActive and the filter gate only
 * the collision path. The lists act as masks on the current state, so applying them twice gives
 * the same result as once.
 */
#include "game/mechanics/pieces/constraints_changer.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"

namespace game {
namespace {

void change(engine::Axes& frozen, const ConstraintsChanger::Flags& freeze, const ConstraintsChanger::Flags& unfreeze) {
    // For example, frozen (true, false, true) with freeze (false, true, false) and unfreeze (true,
    // true, false) becomes (false, true, true).
    for (int axis = 0; axis < 3; ++axis) frozen[axis] = freeze[axis] || (frozen[axis] && !unfreeze[axis]);
}

}  // namespace

void ConstraintsChanger::describe(engine::Describe<ConstraintsChanger>& type) {
    type.field("who", &ConstraintsChanger::who);
    type.field("PositionFreeze", &ConstraintsChanger::PositionFreeze);
    type.field("PositionUnfreeze", &ConstraintsChanger::PositionUnfreeze);
    type.field("RotationFreeze", &ConstraintsChanger::RotationFreeze);
    type.field("RotationUnfreeze", &ConstraintsChanger::RotationUnfreeze);
    type.field("isActive", &ConstraintsChanger::isActive);
    type.field("filter", &ConstraintsChanger::filter);
    type.method("ChangeConstraints", &ConstraintsChanger::ChangeConstraints);
    type.method("SetActive", &ConstraintsChanger::SetActive);
}
ENGINE_TYPE(ConstraintsChanger);

void ConstraintsChanger::ChangeConstraints() {
    if (!who) return;
    change(who->freeze_position, PositionFreeze, PositionUnfreeze);
    change(who->freeze_rotation, RotationFreeze, RotationUnfreeze);
}

void ConstraintsChanger::on_collision_enter(const engine::Collision& collision) {
    if (isActive && filter.filter(collision.other)) ChangeConstraints();
}

}  // namespace game
