/*
 * Makes the button unclickable at each enabling, and passes a press on to the base class only
 * while the button is unlocked.
 */
#include "game/flow/colouring/ar_button_controller.h"

#include "engine/scene/describe.h"

namespace game {

void ARButtonController::describe(engine::Describe<ARButtonController>& type) {
    type.extends<vexo::ButtonController>();
    type.field("unlocked", &ARButtonController::unlocked);
}
ENGINE_TYPE(ARButtonController);

void ARButtonController::on_enable() {
    ButtonController::on_enable();
    // Comes after the base call, so that this setting is the one that lasts.
    set_CanClick(false);
}

void ARButtonController::on_pointer_down(const engine::ui::PointerEvent& pointer) {
    if (unlocked) ButtonController::on_pointer_down(pointer);
}

}  // namespace game
