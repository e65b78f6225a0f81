/*
 * Raises `on_click`, or `on_refused` while not interactable; a pointer click and a submit both go
 * through `on_submit`.
 */
#include "engine/ui/controls/button.h"

#include "engine/scene/describe.h"

namespace engine::ui {

void Button::on_submit() {
    if (interactable) {
        on_click();
    } else {
        on_refused();
    }
}

void Button::describe(Describe<Button>& type) {
    type.extends<Control>();
    type.field("on_click", &Button::on_click);
    type.field("on_refused", &Button::on_refused);
}
ENGINE_TYPE(Button);

}  // namespace engine::ui
