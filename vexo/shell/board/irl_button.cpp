/*
 * A press moves the object 0.1 against its own up axis and the release moves it back, so its
 * orientation must not change in between.
 */
#include "vexo/shell/board/irl_button.h"

#include "engine/scene/describe.h"

namespace vexo {

void IRLButton::update() {
    const engine::Vec3 travel = object().up() * 0.1f;
    if (_NuboInput->GetButtonDown(button)) object().set_position(object().position() - travel);
    if (_NuboInput->GetButtonUp(button)) object().set_position(object().position() + travel);
}

void IRLButton::describe(engine::Describe<IRLButton>& type) { type.field("button", &IRLButton::button); }
ENGINE_TYPE(IRLButton);

}  // namespace vexo
