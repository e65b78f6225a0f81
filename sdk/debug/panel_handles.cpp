/*
 * Moves or resizes the parent box of a handle by dragging. A press records the starting state, and
 * each drag event works from that record and not from the previous event, so rounding and clamping
 * do not add up. Without the boxes it needs, a handle does nothing.
 */
#include "sdk/debug/panel_handles.h"

#include "engine/scene/describe.h"

namespace nubo {
namespace {

using engine::ui::Box;
using engine::ui::PointerEvent;

engine::Ref<Box> box_above(const engine::Object& object) {
    return object.parent() ? object.parent()->get<Box>() : nullptr;
}

engine::Vec2 clamp_each(engine::Vec2 v, engine::Vec2 low, engine::Vec2 high) {
    return {engine::clamp(v.x, low.x, high.x), engine::clamp(v.y, low.y, high.y)};
}

}  // namespace

ENGINE_TYPE(DragPanel);

void DragPanel::on_create() {
    panelRectTransform = box_above(object());
    if (panelRectTransform) parentRectTransform = box_above(panelRectTransform->object());
}

void DragPanel::on_pointer_down(const PointerEvent& pointer) {
    if (!panelRectTransform || !parentRectTransform) return;
    originalPanelLocalPosition = panelRectTransform->object().local_position();
    originalLocalPointerPosition = parentRectTransform->to_local(pointer.position);
}

void DragPanel::on_drag(const PointerEvent& pointer) {
    if (!panelRectTransform || !parentRectTransform) return;
    // Measured in the box above, which stays still while the panel moves; the panel's own space
    // would shift under the pointer.
    const engine::Vec2 moved = parentRectTransform->to_local(pointer.position) - originalLocalPointerPosition;
    panelRectTransform->object().set_local_position(originalPanelLocalPosition + engine::Vec3{moved.x, moved.y, 0});
    ClampToWindow();
}

void DragPanel::ClampToWindow() {
    const engine::Rect area = parentRectTransform->rect(), panel = panelRectTransform->rect();
    const engine::Vec3 place = panelRectTransform->object().local_position();
    // The panel's rect is relative to its own position, so its edges are taken off the limits.
    // With an area of 0 to 800 and a panel of 0 to 200, x is held within 0 to 600.
    const engine::Vec2 inside = clamp_each(place.xy(), area.min() - panel.min(), area.max() - panel.max());
    panelRectTransform->object().set_local_position({inside.x, inside.y, place.z});
}

void ResizePanel::describe(engine::Describe<ResizePanel>& type) {
    type.field("minSize", &ResizePanel::minSize);
    type.field("maxSize", &ResizePanel::maxSize);
}
ENGINE_TYPE(ResizePanel);

void ResizePanel::on_create() { panelRectTransform = box_above(object()); }

void ResizePanel::on_pointer_down(const PointerEvent& pointer) {
    if (!panelRectTransform) return;
    originalSizeDelta = panelRectTransform->size_delta();
    originalLocalPointerPosition = panelRectTransform->to_local(pointer.position);
}

void ResizePanel::on_drag(const PointerEvent& pointer) {
    if (!panelRectTransform) return;
    const engine::Vec2 moved = panelRectTransform->to_local(pointer.position) - originalLocalPointerPosition;
    // Local y points up, so a drag downwards has to be negated: from 200 by 200, a move of (30,
    // -50) gives 230 by 250.
    panelRectTransform->set_size_delta(
        clamp_each(originalSizeDelta + engine::Vec2{moved.x, -moved.y}, minSize, maxSize));
}

}  // namespace nubo
