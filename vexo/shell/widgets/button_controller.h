#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"

namespace vexo {

/// Animates the button on its object, and keeps it clickable only while a press stays on it. Since a passing pointer
/// thus makes the button not interactable, that should not fade it: use the template ui/animated_button.
class ButtonController : public engine::Component, public engine::ui::PressHandler, public engine::ui::HoverHandler {
public:
    std::string buttonDownAnim = "ButtonDown", buttonUpAnim = "ButtonUp", buttonIdleAnim = "ButtonIdle";

    static void describe(engine::Describe<ButtonController>& type);

    bool CanClick() const { return canClick; }
    void set_CanClick(bool can_click) { canClick = can_click; }

protected:
    void on_enable() override;
    void on_start() override;
    void on_pointer_down(const engine::ui::PointerEvent&) override;
    void on_pointer_enter(const engine::ui::PointerEvent&) override {}
    void on_pointer_exit(const engine::ui::PointerEvent&) override;
    void on_pointer_up(const engine::ui::PointerEvent&) override;

private:
    void update() override { button->interactable = canClick; }
    void set_pressed(bool down, const std::string& state);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::Button> button;
    bool pressed = false, canClick = true;
};

}  // namespace vexo
