#pragma once

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// `Button: {face: Face, on_click: GUI_Pregame.Play}`
class Button final : public Control, public SubmitHandler {
public:
    Event<> on_click;
    Event<> on_refused;  ///< A click while it is not interactable, so that a screen can say what is missing.

    static void describe(Describe<Button>& type);

private:
    void on_pointer_click(const PointerEvent&) override { on_submit(); }
    void on_submit() override;
};

}  // namespace engine::ui
