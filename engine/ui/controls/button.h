#pragma once

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// `Button: {face: Face, on_click: GUI_Pregame.Play}`
class Button final : public Control, public SubmitHandler {
public:
    Event<> on_click;

    static void describe(Describe<Button>& type);

private:
    void on_pointer_click(const PointerEvent&) override { on_submit(); }
    void on_submit() override;
};

}  // namespace engine::ui
