#pragma once

#include "engine/ui/element.h"
#include "engine/ui/events/handlers.h"

namespace engine::ui {

/// The base of what can be worked by a pointer or the keyboard. It needs a touchable graphic on or below its object.
///
/// Changing a control's value raises its event, from code as well as by hand.
class Control : public Element, public PressHandler, public HoverHandler {
public:
    bool interactable = true;
    float disabled_alpha = 0.5f;  ///< Of its whole tree, while it is not interactable.
    Ref<Object> face;             ///< Swells under the pointer, is squeezed by a press, and springs back.

    static void describe(Describe<Control>& type);

    bool selected() const;
    /// Whether a press selects it, as that on a text field does.
    virtual bool selected_by_press() const { return false; }
    virtual void on_selected(bool) {}
    /// In each frame while it is selected.
    virtual void read_keys() {}

protected:
    void on_disable() override;
    void on_pointer_down(const PointerEvent&) override { pressed_ = true; }
    void on_pointer_up(const PointerEvent&) override { pressed_ = false; }

private:
    void on_pointer_enter(const PointerEvent&) override { hovered_ = true; }
    void on_pointer_exit(const PointerEvent&) override { hovered_ = false; }
    void late_update() override;

    bool pressed_ = false, hovered_ = false;
    float swell_ = 1, swell_speed_ = 0;
};

}  // namespace engine::ui
