/*
 * Keeps a flag that a click or Enter flips through on_submit, and shows it by activating the
 * checkmark during layout.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/scene/describe.h"

namespace engine::ui {

void Toggle::set_on(bool on) {
    // Stored first, so a handler already reads the new state.
    if (std::exchange(on_, on) != on) on_changed(on);
}

void Toggle::constrain(int) {
    if (checkmark) checkmark->set_active(on_);
}

void Toggle::on_submit() {
    if (interactable) set_on(!on_);
}

void Toggle::describe(Describe<Toggle>& type) {
    type.extends<Control>();
    type.property("on", &Toggle::on, &Toggle::set_on);
    type.field("checkmark", &Toggle::checkmark);
    type.field("on_changed", &Toggle::on_changed);
}
ENGINE_TYPE(Toggle);

}  // namespace engine::ui
