/*
 * Moves `content` within the box above it by dragging, by the wheel and by gliding. `range` gives
 * the offsets at which the content meets the ends of the view, and the other methods measure
 * against them. A drag builds up `velocity_`, which `glide` uses up once no drag is held.
 * `late_update` compares the frame's outcome with the last one seen, so `on_changed` follows a
 * move or a resize from any source.
 */
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/describe.h"

namespace engine::ui {
namespace {

constexpr float units_per_notch = 90;
constexpr float resting_speed = 4;     ///< Canvas units a second.
constexpr float return_rate = 12;      ///< Of the spring back, per second.
constexpr float follow_rate = 20;      ///< How quickly the glide takes on the finger's speed, per second.
constexpr float furthest_pull = 0.4f;  ///< Past an end, as a share of the view.

}  // namespace

Rect ScrollView::view() const { return content->object().parent()->get_in_parents<Box>()->rect(); }

ScrollView::Range ScrollView::range(int axis) const {
    const Rect seen = view();
    const float content_start = content->object().local_position()[axis] + content->rect().min()[axis];
    // The offset that brings the content's lower edge onto the view's. With the view starting at 0
    // and the content at -30 for an offset of -30, it is 0; content of 250 in a view of 100 then
    // ends at -150.
    const float low_end = content->anchored_position()[axis] + seen.min()[axis] - content_start;
    const float spare = seen.size()[axis] - content->size()[axis];
    if (spare < 0) return {low_end, low_end + spare};
    // Content that fits has a single resting offset, and its pivot shares out the spare room: 0.5
    // centres it.
    const float resting = low_end + spare * content->pivot()[axis];
    return {resting, resting};
}

float ScrollView::overshoot(int axis, float offset) const {
    const Range ends = range(axis);
    // `high_end` is the smaller number or equal, hence the order of the bounds.
    return offset - clamp(offset, ends.high_end, ends.low_end);
}

void ScrollView::move_to(int axis, float offset) {
    Vec2 position = content->anchored_position();
    position[axis] = offset;
    content->set_anchored_position(position);
}

Vec2 ScrollView::position() const {
    Vec2 fractions;
    for (int axis : {0, 1}) {
        const Range ends = range(axis);
        fractions[axis] = inverse_lerp(ends.low_end, ends.high_end, content->anchored_position()[axis]);
    }
    return fractions;
}

void ScrollView::set_position(int axis, float fraction) {
    const Range ends = range(axis);
    move_to(axis, lerp(ends.low_end, ends.high_end, fraction));
    velocity_[axis] = 0;
}

void ScrollView::on_disable() {
    drag_origin_.reset();
    seen_.reset();
    stop_movement();
}

void ScrollView::on_begin_drag(const PointerEvent& pointer) {
    // Adding the pointer's place to this gives the wanted offset. It counts from the press, so the
    // way covered before the drag began is not lost.
    drag_origin_ = content->anchored_position() - to_local(pointer.press_position);
    stop_movement();
}

void ScrollView::on_drag(const PointerEvent& pointer) {
    if (!drag_origin_) return;
    const float seconds = Clock::real_delta();
    for (int axis : {0, 1}) {
        if (!includes(axes, axis)) continue;
        const float wanted = (*drag_origin_ + to_local(pointer.position))[axis];
        const float beyond = overshoot(axis, wanted), limit = view().size()[axis] * furthest_pull;
        // `wanted - beyond` is the end itself, and the pull past it grows ever more slowly: with a
        // limit of 200, a pull of 200 shows as 100, and the limit is never reached.
        const float offset = wanted - beyond + (limit > 0 ? beyond * limit / (std::abs(beyond) + limit) : 0);
        if (seconds > 0) {
            // Measured before `move_to`, while the content still has its old offset. A frame of no
            // duration is left out, as it would divide by zero.
            const float speed = (offset - content->anchored_position()[axis]) / seconds;
            velocity_[axis] = lerp(velocity_[axis], speed, seconds * follow_rate);
        }
        move_to(axis, offset);
    }
}

void ScrollView::on_wheel(const PointerEvent& pointer) {
    const int axis = includes(axes, 1) ? 1 : 0;
    // One notch of positive y moves the content down by 90 units. A view that scrolls only
    // sideways takes both directions of the wheel.
    const float notches = axis == 1 ? -pointer.wheel.y : pointer.wheel.y - pointer.wheel.x;
    const float wanted = content->anchored_position()[axis] + notches * units_per_notch;
    // The wheel stops dead at the ends, with no pull past them.
    move_to(axis, wanted - overshoot(axis, wanted));
    stop_movement();
}

void ScrollView::glide(int axis, float seconds) {
    float offset = content->anchored_position()[axis] + velocity_[axis] * seconds;
    // `deceleration` is the share of speed left after a second, whatever the frame rate: at 0.1,
    // half a second leaves about 0.32.
    velocity_[axis] *= std::pow(deceleration, seconds);
    if (const float beyond = overshoot(axis, offset); std::abs(beyond) > 0.01f) {
        const float kept = std::exp(-return_rate * seconds);
        // A frame of 0.05 seconds takes back about 45% of the overshoot. The last half unit goes
        // at once, so the return comes to an end.
        offset -= std::abs(beyond) < 0.5f ? beyond : beyond * (1 - kept);
        velocity_[axis] *= kept * kept;
    }
    if (std::abs(velocity_[axis]) < resting_speed) velocity_[axis] = 0;
    move_to(axis, offset);
}

void ScrollView::late_update() {
    if (!content) return;
    for (int axis : {0, 1}) {
        if (includes(axes, axis) && !drag_origin_) glide(axis, std::min(Clock::real_delta(), Clock::max_delta));
    }
    const Seen now{content->anchored_position(), content->size(), view().size()};
    // `seen_` is empty after a disable, so the next update raises the event even if nothing moved.
    if (std::exchange(seen_, now) != now) on_changed(position());
}

void ScrollView::describe(Describe<ScrollView>& type) {
    type.field("content", &ScrollView::content);
    type.field("axes", &ScrollView::axes);
    type.field("deceleration", &ScrollView::deceleration);
    type.field("on_changed", &ScrollView::on_changed);
    type.property("position", &ScrollView::position);
}
ENGINE_TYPE(ScrollView);

}  // namespace engine::ui
