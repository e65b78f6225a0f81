/*
 * Finds which graphics lie under a point, tracks the selected object and hands each frame to one
 * input module. Hit testing is the base of the rest: touch_point checks its candidates with it,
 * and reachable_controls keeps the controls for which touch_point finds a place.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/stage.h"

namespace engine::ui {
namespace {

bool has_area(Rect rect) { return rect.width > 0 && rect.height > 0; }

void tell_selected(Ref<Object> object, bool selected) {
    const Ref<Control> control = object ? object->get<Control>() : nullptr;
    if (control) control->guarded([&] { control->on_selected(selected); });
}

}  // namespace

EventSystem& event_system() { return world().system<EventSystem>(); }

std::vector<Hit> EventSystem::hit_test(Vec2 screen_point) const {
    std::vector<Hit> hits;
    stage().for_each_shown([&](const Shown& shown) {
        if (!shown.touchable || !shown.visible_rect().contains(screen_point)) return;
        // The first test uses an upright rectangle of pixels; this one works in the graphic's own
        // space, so the empty corners around a rotated graphic do not count.
        if (shown.graphic.area().contains(shown.graphic.to_local(screen_point)))
            hits.push_back({shown.graphic.object()});
    });
    // Shown graphics come from back to front, and callers take the first hit as the frontmost.
    std::ranges::reverse(hits);
    return hits;
}

bool EventSystem::pointer_is_over_ui() const { return !hit_test(Input::pointer().position).empty(); }

std::optional<Vec2> EventSystem::touch_point(const Object& object) const {
    std::vector<Vec2> middles;
    stage().for_each_shown([&](const Shown& shown) {
        if (!shown.touchable || !shown.graphic.object().is_within(object)) return;
        if (const Rect visible = shown.visible_rect(); has_area(visible)) middles.push_back(visible.center());
    });
    for (const Vec2 point : middles) {
        // A middle counts only if the frontmost hit there belongs to the object, so a graphic
        // covered by something else is passed over.
        const std::vector<Hit> hits = hit_test(point);
        if (!hits.empty() && hits.front().object->is_within(object)) return point;
    }
    return {};
}

std::vector<Ref<Control>> EventSystem::reachable_controls() const {
    std::vector<Ref<Control>> controls;
    stage().for_each_shown([&](const Shown& shown) {
        const Ref<Control> control = shown.graphic.object().get_in_parents<Control>();
        // Several graphics may lie under one control, which must be listed once, at the place of
        // its first graphic.
        if (control && control->enabled() && std::ranges::find(controls, control) == controls.end()) {
            controls.push_back(control);
        }
    });
    std::erase_if(controls, [this](const Ref<Control>& control) { return !touch_point(control->object()); });
    return controls;
}

void EventSystem::select(Ref<Object> object) {
    if (object == selected_) return;
    // The new selection is in place before either side is told, and the old object hears first.
    tell_selected(std::exchange(selected_, object), false);
    tell_selected(object, true);
}

InputModule& EventSystem::module() { return modules_.empty() ? built_in_ : *modules_.back(); }

void EventSystem::dispatch_input() {
    InputModule& active = module();
    if (&active == &built_in_) return active.process();
    active.guarded([&] { active.process(); });
}

}  // namespace engine::ui
