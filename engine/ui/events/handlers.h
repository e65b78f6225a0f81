#pragma once

#include <vector>

#include "engine/scene/component.h"

/// A component hears the UI's events by also deriving from one of these handlers. It must be enabled.
namespace engine::ui {

/// What lies under a point of the screen.
struct Hit {
    Ref<Object> object;
    float distance = 0;  ///< From the viewer; 0 for everything on a canvas.
};

/// What an input module knows of one pointer. Positions are pixels from the bottom left.
struct PointerEvent {
    int id = 0;
    Vec2 position, press_position;
    Vec2 motion;  ///< Since the last frame.
    Vec2 wheel;   ///< Notches in this frame.
    Hit hit, press_hit;
    std::vector<Ref<Object>> hovered;  ///< The object that is hit and its ancestors, innermost first.
    Ref<Object> pressed;               ///< What handled the press.
    Ref<Object> raw_pressed;           ///< What was hit by it.
    Ref<Object> drag_target;
    bool dragging = false;
    bool use_drag_threshold = true;
    bool eligible_for_click = false;
    float click_time = 0;  ///< Real seconds.
    int click_count = 0;
};

/// These two do not bubble: each object hears when the pointer enters and leaves its whole tree.
struct HoverHandler {
    virtual ~HoverHandler() = default;
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}
};

struct PressHandler {
    virtual ~PressHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    /// Also when the press turns into another object's drag.
    virtual void on_pointer_up(const PointerEvent&) {}
    /// After `on_pointer_up`, when the pointer is still over it.
    virtual void on_pointer_click(const PointerEvent&) {}
};

struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void on_begin_drag(const PointerEvent&) {}
    /// In every frame of the drag.
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
    /// True for one that decides by itself whether a press on a child still clicks after a drag.
    virtual bool keeps_clicks() const { return false; }
};

struct WheelHandler {
    virtual ~WheelHandler() = default;
    virtual void on_wheel(const PointerEvent&) = 0;
};

/// The Enter key on the selected object, or a module's equivalent.
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void on_submit() = 0;
};

/// The nearest of the object and its ancestors that has an enabled `Handler`.
template <class Handler>
Ref<Object> find_handler(Ref<Object> object) {
    for (; object; object = object->parent()) {
        for (int i = 0; i < object->component_count(); ++i) {
            Component& component = object->component(i);
            if (component.active_and_enabled() && dynamic_cast<Handler*>(&component)) return object;
        }
    }
    return {};
}

/// Tells every enabled handler on this object: `send(object, &PressHandler::on_pointer_up, pointer)`.
template <class Handler, class... Parameters, class... Args>
void send(Ref<Object> object, void (Handler::*event)(Parameters...), const Args&... args) {
    for (int i = 0; object && i < object->component_count(); ++i) {
        Component& component = object->component(i);
        auto* handler = dynamic_cast<Handler*>(&component);
        if (handler && component.active_and_enabled()) component.guarded([&] { (handler->*event)(args...); });
    }
}

/// Sends it to the nearest of the object and its ancestors that handles it, and returns that one.
template <class Handler, class... Parameters, class... Args>
Ref<Object> bubble(Ref<Object> object, void (Handler::*event)(Parameters...), const Args&... args) {
    const Ref<Object> target = find_handler<Handler>(object);
    send(target, event, args...);
    return target;
}

}  // namespace engine::ui
