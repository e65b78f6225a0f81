/*
 * Drives UI input from a cursor object in the scene. Each frame it lets the usual input module
 * run, finds what lies under the cursor, and then handles dragging, hovering, and the press and
 * release of Circle, in that order. All the steps share one pointer record, which holds the press,
 * drag and click state between frames. Press sets the drag target, later frames drag it, and
 * release clears it.
 */
#include "sdk/input/nubo_input_module.h"

#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"
#include "sdk/input/nubo_input.h"

namespace nubo {
namespace {

namespace ui = engine::ui;

// One fixed key, so that press, drag and click state is found again in the same record on the next
// frame.
constexpr int cursor_pointer_id = 42;

}  // namespace

void NuboInputModule::describe(engine::Describe<NuboInputModule>& type) {
    type.field("NuboCursorObject", &NuboInputModule::NuboCursorObject);
}
ENGINE_TYPE(NuboInputModule);

// Compares squared lengths, which spares a square root. With a threshold of 10, a move of (6, 8)
// gives 100 against 100 and starts the drag.
bool NuboInputModule::ShouldStartDrag(engine::Vec2 pressPos, engine::Vec2 currentPos, float threshold,
                                      bool useDragThreshold) {
    return !useDragThreshold || length_squared(currentPos - pressPos) >= threshold * threshold;
}

void NuboInputModule::on_start() {
    if (!NuboCursorObject) {
        engine::log_warning("The cursor object must be set on the NuboInputModule component.");
        set_enabled(false);
    }
    _nuboInput = object().get<NuboInput>();
}

void NuboInputModule::process() {
    InputModule::process();
    // The base step above may have run handlers, so whether the module is still enabled is asked
    // only after it.
    if (!NuboCursorObject || !active_and_enabled()) return;

    // Worked on as a copy, since a handler may disable this module and so empty its records.
    ui::PointerEvent pointer = pointer_record(cursor_pointer_id);
    const engine::Vec2 position = NuboCursorObject->position().xy();
    // The exchange stores the new position and returns the old one: going from (3, 4) to (5, 4)
    // gives a motion of (2, 0).
    pointer.motion = position - std::exchange(pointer.position, position);
    const std::vector<ui::Hit> hits = ui::event_system().hit_test(position);
    pointer.hit = hits.empty() ? ui::Hit{} : hits.front();

    // Dragging comes before pressing, so a new press is first considered for dragging on the next
    // frame.
    drag(pointer);
    update_hover(pointer);
    if (_nuboInput && pointer.hit.distance <= _maxInteractDistance) {
        if (_nuboInput->GetButtonDown(NuboButtons::Circle)) press(pointer);
        if (_nuboInput->GetButtonUp(NuboButtons::Circle) && !_nuboInput->GetButton(NuboButtons::Circle))
            release(pointer);
    }
    // The record is looked up again instead of being held by reference, because the handlers above
    // may have emptied the records.
    pointer_record(cursor_pointer_id) = std::move(pointer);
}

void NuboInputModule::drag(ui::PointerEvent& pointer) {
    if (!pointer.drag_target) return;
    if (!pointer.dragging) {
        if (!ShouldStartDrag(pointer.press_position, pointer.position, ui::event_system().drag_threshold,
                             pointer.use_drag_threshold))
            return;
        send(pointer.drag_target, &ui::DragHandler::on_begin_drag, pointer);
        pointer.dragging = true;
    }
    // The object hit and the one that took the press can differ, as with a label inside a list.
    // Once the list is dragged, the label is let go and can no longer count as clicked.
    if (pointer.pressed != pointer.drag_target) {
        send(pointer.pressed, &ui::PressHandler::on_pointer_up, pointer);
        pointer.eligible_for_click = false;
        pointer.pressed = pointer.raw_pressed = nullptr;
    }
    send(pointer.drag_target, &ui::DragHandler::on_drag, pointer);
}

void NuboInputModule::press(ui::PointerEvent& pointer) {
    pointer.press_position = pointer.position;
    pointer.press_hit = pointer.hit;
    pointer.eligible_for_click = true;
    pointer.click_time = static_cast<float>(engine::Clock::real_now());
    // Presses at 10.0, 10.4 and 10.8 seconds count 1, 2 and 3. One at 11.4 comes 0.6 after the
    // last, so the count starts again at 1.
    if (pointer.click_time - _lastClickTime > _multipleClicksTimeout) pointer.click_count = 0;
    ++pointer.click_count;
    _lastClickTime = pointer.click_time;

    pointer.pressed = pointer.raw_pressed = pointer.hit.object;
    ui::event_system().select(pointer.hit.object);
    // The object that handles the press, found by bubbling up from the one hit, becomes the drag
    // target.
    pointer.drag_target = bubble(pointer.hit.object, &ui::PressHandler::on_pointer_down, pointer);
}

void NuboInputModule::release(ui::PointerEvent& pointer) {
    // Without these two, a control would stay squeezed and a list go on being dragged.
    send(pointer.drag_target, &ui::PressHandler::on_pointer_up, pointer);
    if (pointer.dragging) send(pointer.drag_target, &ui::DragHandler::on_end_drag, pointer);

    ui::bubble(pointer.hit.object, &ui::SubmitHandler::on_submit);
    // Cleared last, since the calls above still need the drag target and the dragging flag.
    pointer.pressed = pointer.raw_pressed = pointer.drag_target = nullptr;
    pointer.dragging = pointer.eligible_for_click = false;
}

}  // namespace nubo
