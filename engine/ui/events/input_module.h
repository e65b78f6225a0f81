#pragma once

#include <map>

#include "engine/ui/events/handlers.h"

namespace engine::ui {

class EventSystem;

/// Turns the mouse, touches and keys into UI events. Tab steps through the controls, Enter submits and Escape lets go.
///
/// To add a way of pointing, derive from it and put that on any object: while enabled, it replaces the built-in module.
/// Overrides call the base.
class InputModule : public Component {
public:
    static void describe(Describe<InputModule>& type);

protected:
    void on_enable() override;
    void on_disable() override;
    /// Once a frame, before the components' updates.
    virtual void process();

    /// Made on first use. The ids of fingers are small.
    PointerEvent& pointer_record(int id);
    /// Sends exits and enters until `hovered` agrees with `hit`.
    static void update_hover(PointerEvent& pointer);

private:
    friend EventSystem;
    void process_pointers();
    void process_keys();

    std::map<int, PointerEvent> pointers_;
};

}  // namespace engine::ui
