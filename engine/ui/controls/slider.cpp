/*
 * Keeps a number within a range and shows it by moving the anchors of two boxes. Presses, drags
 * and the left and right keys all end in set_value, the one place that stores the value; the boxes
 * follow when layout next calls constrain.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/describe.h"

namespace engine::ui {

void Slider::set_value(float value) {
    // NaN becomes min, since comparing it with the two ends could not bring it into range.
    value = std::isnan(value) ? min : clamp(whole_numbers ? std::round(value) : value, min, max);
    // Stored before the event, so a handler that reads value() gets the new one, and setting an
    // equal value raises nothing.
    if (std::exchange(value_, value) != value) on_changed(value);
}

void Slider::constrain(int) {
    const float fraction = inverse_lerp(min, max, value_);
    if (fill) fill->set_anchors({0, fill->anchor_min().y}, {fraction, fill->anchor_max().y});
    if (handle) handle->set_anchors({fraction, handle->anchor_min().y}, {fraction, handle->anchor_max().y});
}

void Slider::read_keys() {
    const float step = whole_numbers ? 1 : (max - min) / 10;
    if (Input::repeated(Key::left)) set_value(value_ - step);
    if (Input::repeated(Key::right)) set_value(value_ + step);
}

void Slider::on_pointer_down(const PointerEvent& pointer) {
    Control::on_pointer_down(pointer);
    on_drag(pointer);
}

void Slider::on_drag(const PointerEvent& pointer) {
    if (!interactable) return;
    const Ref<Box> moving = handle ? handle : fill;
    // Anchors are fractions of the parent's box, so the pointer is measured along that box rather
    // than the slider's own area.
    const Element& track = moving ? *moving->object().parent()->get_in_parents<Box>() : static_cast<Element&>(*this);
    const Rect span = track.area();
    set_value(lerp(min, max, inverse_lerp(span.x, span.max().x, track.to_local(pointer.position).x)));
}

void Slider::describe(Describe<Slider>& type) {
    type.extends<Control>();
    type.field("min", &Slider::min);
    type.field("max", &Slider::max);
    type.field("whole_numbers", &Slider::whole_numbers);
    type.property("value", &Slider::value, &Slider::set_value);
    type.field("fill", &Slider::fill);
    type.field("handle", &Slider::handle);
    type.field("on_changed", &Slider::on_changed);
}
ENGINE_TYPE(Slider);

}  // namespace engine::ui
