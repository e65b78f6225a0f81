/*
 * Turns pointer events into animation states and a click permission, which `update` copies to the
 * button every time it runs.
 */
#include "vexo/shell/widgets/button_controller.h"

#include "engine/scene/describe.h"

namespace vexo {

void ButtonController::on_start() {
    anim = object().get<engine::Animator>();
    button = object().get<engine::ui::Button>();
}

// A press cut short by disabling the object must not carry over, or the next one would play no
// animation.
void ButtonController::on_enable() {
    pressed = false;
    canClick = true;
}

void ButtonController::set_pressed(bool down, const std::string& state) {
    // Plays on a change only, so a release after the pointer has left does not replace the idle
    // state with the up state.
    if (std::exchange(pressed, down) != down && anim) anim->play(state);
}

void ButtonController::on_pointer_down(const engine::ui::PointerEvent&) {
    set_pressed(true, buttonDownAnim);
    canClick = true;
}

void ButtonController::on_pointer_exit(const engine::ui::PointerEvent&) {
    set_pressed(false, buttonIdleAnim);
    canClick = false;
}

void ButtonController::on_pointer_up(const engine::ui::PointerEvent&) { set_pressed(false, buttonUpAnim); }

void ButtonController::describe(engine::Describe<ButtonController>& type) {
    type.field("buttonDownAnim", &ButtonController::buttonDownAnim);
    type.field("buttonUpAnim", &ButtonController::buttonUpAnim);
    type.field("buttonIdleAnim", &ButtonController::buttonIdleAnim);
    type.property("CanClick", &ButtonController::CanClick);
}
ENGINE_TYPE(ButtonController);

}  // namespace vexo
