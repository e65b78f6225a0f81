#pragma once

#include <optional>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/events/input_module.h"

namespace engine::ui {

/// Runs one input module in each frame, and keeps the selection. No scene needs an object for it.
class EventSystem final : public System {
public:
    float drag_threshold = 10;  ///< Pixels that a press must move to become a drag.

    /// Everything touchable under a point of the screen, frontmost first.
    std::vector<Hit> hit_test(Vec2 screen_point) const;
    /// Whether pointer 0 is over something touchable.
    bool pointer_is_over_ui() const;

    /// A point at which a touch would reach this object or something below it: the middle of one of its graphics.
    std::optional<Vec2> touch_point(const Object& object) const;
    /// The controls that are neither covered nor out of view, from back to front.
    std::vector<Ref<Control>> reachable_controls() const;

    /// The object that the keyboard works on.
    Ref<Object> selected() const { return selected_; }
    void select(Ref<Object> object);

    /// The enabled one that was enabled last, or else the built-in one.
    InputModule& module();

private:
    friend InputModule;
    void dispatch_input() override;

    InputModule built_in_;
    std::vector<Ref<InputModule>> modules_;
    Ref<Object> selected_;
};

EventSystem& event_system();

}  // namespace engine::ui
