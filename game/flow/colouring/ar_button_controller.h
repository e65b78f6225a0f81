#pragma once

#include "vexo/shell/widgets/button_controller.h"

namespace game {

/// The button of an element to colour. It becomes clickable only by a press, and only when it is unlocked.
class ARButtonController : public vexo::ButtonController {
public:
    bool unlocked = false;

    static void describe(engine::Describe<ARButtonController>& type);

private:
    void on_enable() override;
    void on_pointer_down(const engine::ui::PointerEvent& pointer) override;
};

}  // namespace game
