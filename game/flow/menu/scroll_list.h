#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace engine::ui {
class Box;
}

namespace game {

using ScrollEvent = engine::Event<int>;

/// The carousel: a strip of buttons that is dragged sideways, glides on, and springs back before either end can leave
/// the middle of the screen. The strip hangs on the left edge.
class ScrollList : public engine::Component, public engine::ui::DragHandler {
public:
    float Att = 1;                        ///< Damping, a second.
    float Vel = 4;                        ///< From the finger's speed to the strip's, when it is let go.
    engine::Ref<engine::ui::Box> canvas;  ///< Its width gives the middle.
    ScrollEvent click_callback;
    int start_position_index = 0;  ///< Not read.

    static void describe(engine::Describe<ScrollList>& type);

    /// From a moment after it is enabled.
    bool isInitialized() const { return initialized_; }
    /// False once a drag has gone further than a wobbly tap would.
    bool clickable() const { return clickable_; }
    void Click(int level);
    /// Puts a button in the middle.
    void SetPosition(int button_index);
    /// Off, it freezes the strip on its second button.
    void SetScrollTutorial(bool toggle);

private:
    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;
    void on_begin_drag(const engine::ui::PointerEvent& pointer) override;
    void on_drag(const engine::ui::PointerEvent& pointer) override;
    void on_end_drag(const engine::ui::PointerEvent&) override;
    bool keeps_clicks() const override { return true; }

    engine::Routine initialize();
    engine::Routine freeze();
    /// How far a button lies to the right of the middle, in canvas units.
    float offset_of(int button_index) const;
    void move_by(float pixels);

    engine::Ref<engine::ui::Box> rect_transform;
    engine::RoutineHandle initializing_;
    bool initialized_ = false, dragging = false, clickable_ = true;
    float start_drag_pos = 0, last_mouse_pos = 0;  ///< In pixels.
    float vel = 0;                                 ///< Pixels a second.
};

}  // namespace game
