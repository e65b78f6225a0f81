/*
 * Turns the state of pointers and keys into handler calls. For each pointer, a record carries what
 * was hovered, pressed and dragged from one frame to the next, and hover, press, drag, release and
 * wheel are worked through in that order. Keys go to the selected object, which presses and Tab
 * change. A module that is disabled ends its open presses and hovers, so no handler waits for an
 * event that never comes.
 */
#include "engine/ui/events/input_module.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"

namespace engine::ui {
namespace {

constexpr float double_click_seconds = 0.3f;

void press(PointerEvent& pointer) {
    const auto now = static_cast<float>(Clock::real_now());
    // Measured from the press before, not the first: presses at 5.0, 5.2 and 5.4 seconds count 1,
    // 2 and 3, and one at 6.0 starts again at 1.
    pointer.click_count = now - pointer.click_time < double_click_seconds ? pointer.click_count + 1 : 1;
    pointer.click_time = now;
    pointer.press_position = pointer.position;
    pointer.press_hit = pointer.hit;
    pointer.raw_pressed = pointer.hit.object;
    pointer.eligible_for_click = true;

    const Ref<Control> control = pointer.hit.object ? pointer.hit.object->get_in_parents<Control>() : nullptr;
    const bool selects = control && control->interactable && control->selected_by_press();
    // A press on anything that does not take the selection clears it.
    event_system().select(selects ? Ref(control->object()) : nullptr);
    pointer.drag_target = find_handler<DragHandler>(pointer.hit.object);
    // The object that handled the press may be an ancestor of the one hit; release compares
    // against it to decide on a click.
    pointer.pressed = bubble(pointer.hit.object, &PressHandler::on_pointer_down, pointer);
}

void drag(PointerEvent& pointer) {
    if (!pointer.drag_target) return;
    if (!pointer.dragging) {
        if (distance(pointer.position, pointer.press_position) < event_system().drag_threshold) return;
        pointer.dragging = true;
        const Ref<DragHandler> handler = pointer.drag_target->get<DragHandler>();
        // A drag that belongs to another object takes the press over: when a button inside a
        // scroll view is dragged, the button hears on_pointer_up and will not click. A slider,
        // pressed and dragged as one object, keeps its press.
        if (pointer.pressed != pointer.drag_target && !(handler && handler->keeps_clicks())) {
            pointer.eligible_for_click = false;
            // Emptied here so that release does not send a second on_pointer_up.
            send(std::exchange(pointer.pressed, {}), &PressHandler::on_pointer_up, pointer);
        }
        send(pointer.drag_target, &DragHandler::on_begin_drag, pointer);
    }
    send(pointer.drag_target, &DragHandler::on_drag, pointer);
}

void release(PointerEvent& pointer) {
    const Ref<Object> pressed = pointer.pressed;
    send(pressed, &PressHandler::on_pointer_up, pointer);
    // The nearest press handler is looked up afresh, so letting go over another child of the
    // pressed object still clicks.
    if (pointer.eligible_for_click && pressed == find_handler<PressHandler>(pointer.hit.object)) {
        send(pressed, &PressHandler::on_pointer_click, pointer);
    }
    if (pointer.dragging) send(pointer.drag_target, &DragHandler::on_end_drag, pointer);
    // Cleared last, since the handlers above read these from the record.
    pointer.pressed = pointer.raw_pressed = pointer.drag_target = nullptr;
    pointer.dragging = pointer.eligible_for_click = false;
}

void select_next(bool backwards) {
    std::vector<Ref<Control>> controls = event_system().reachable_controls();
    std::erase_if(controls, [](const Ref<Control>& control) { return !control->interactable; });
    if (controls.empty()) return;
    if (backwards) std::ranges::reverse(controls);
    auto next = std::ranges::find_if(controls, [](const Ref<Control>& control) { return control->selected(); });
    // Past the last control, or with none of them selected, it begins again at the first. The
    // increment runs only after a match, so end is never advanced.
    if (next == controls.end() || ++next == controls.end()) next = controls.begin();
    event_system().select((*next)->object());
}

}  // namespace

void InputModule::on_enable() { event_system().modules_.push_back(*this); }

void InputModule::on_disable() {
    std::erase(event_system().modules_, this);
    // The records are taken out before any handler runs, so handlers cannot disturb this loop.
    for (auto& [id, pointer] : std::exchange(pointers_, {})) {
        // With no hit, release finds no handler to click and update_hover sends exits to
        // everything hovered.
        pointer.hit = {};
        release(pointer);
        update_hover(pointer);
    }
}

PointerEvent& InputModule::pointer_record(int id) {
    PointerEvent& pointer = pointers_[id];
    pointer.id = id;
    return pointer;
}

void InputModule::update_hover(PointerEvent& pointer) {
    std::vector<Ref<Object>> under;
    for (Ref<Object> object = pointer.hit.object; object; object = object->parent()) under.push_back(object);
    // The new list is stored before the events go out. Moving from one button to its neighbour in
    // a panel sends an exit to the first and an enter to the second; the panel is in both lists
    // and hears nothing.
    const std::vector<Ref<Object>> before = std::exchange(pointer.hovered, under);
    for (const Ref<Object>& object : before) {
        if (std::ranges::find(under, object) == under.end()) send(object, &HoverHandler::on_pointer_exit, pointer);
    }
    for (const Ref<Object>& object : under) {
        if (std::ranges::find(before, object) == before.end()) send(object, &HoverHandler::on_pointer_enter, pointer);
    }
}

void InputModule::process() {
    process_pointers();
    if (!gui::wants_keyboard()) process_keys();
}

void InputModule::process_pointers() {
    for (const Pointer& source : Input::pointers()) {
        // Worked on as a copy, since a handler may disable this module and so empty its records.
        PointerEvent pointer = pointer_record(source.id);
        pointer.position = source.position;
        pointer.motion = source.motion;
        pointer.wheel = source.id == 0 ? Input::wheel() : Vec2{};
        const std::vector<Hit> hits = event_system().hit_test(pointer.position);
        // While the debug windows want the pointer, nothing counts as hit, so hovers end and
        // presses reach no object.
        pointer.hit = hits.empty() || gui::wants_pointer() ? Hit{} : hits.front();

        update_hover(pointer);
        // Not exclusive: a tap that begins and ends within one frame still gets its press and its
        // release.
        if (source.button().pressed) press(pointer);
        if (source.button().held) drag(pointer);
        if (source.button().released) release(pointer);
        if (pointer.wheel != Vec2{}) bubble(pointer.hit.object, &WheelHandler::on_wheel, pointer);
        // A lifted finger is no longer over anything, whereas pointer 0 goes on hovering after its
        // button is released.
        if (source.button().released && source.id != 0) {
            pointer.hit = {};
            update_hover(pointer);
        }
        pointer_record(source.id) = std::move(pointer);
    }
}

void InputModule::process_keys() {
    EventSystem& events = event_system();
    if (Input::repeated(Key::tab)) select_next(Input::held(Key::shift));
    if (Input::pressed(Key::escape)) events.select({});

    const Ref<Object> selected = events.selected();
    if (!selected) return;
    if (const Ref<Control> control = selected->get<Control>(); control && control->interactable) {
        control->guarded([&] { control->read_keys(); });
    }
    // Tested again because read_keys may have run handlers that destroyed the object. A control
    // that is covered or out of view ignores Enter, as it could not be touched either.
    if (Input::pressed(Key::enter) && selected && events.touch_point(*selected)) {
        send(selected, &SubmitHandler::on_submit);
    }
}

void InputModule::describe(Describe<InputModule>&) {}
ENGINE_TYPE(InputModule);

}  // namespace engine::ui
