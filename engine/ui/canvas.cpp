/*
 * Scales the outermost canvas so that its box, measured in canvas units, covers the screen. Nested
 * canvases take their scale from that root, and `cover_screen` leaves them alone.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/stage.h"

namespace engine::ui {

float Canvas::effective_match() const {
    // Against a 1440 by 1080 reference, a 1920 by 1080 screen is wider, so the height holds and
    // the scale is 1.
    return match.value_or(Screen::aspect() >= reference_size.x / reference_size.y ? 1 : 0);
}

float Canvas::scale() const {
    const Canvas& outermost = root();
    const float by_width = Screen::size().x / outermost.reference_size.x;
    const float by_height = Screen::size().y / outermost.reference_size.y;
    const float weight = outermost.effective_match();
    // A weighted geometric mean: ratios 2 and 0.5 at weight 0.5 give 1.
    return std::pow(by_width, 1 - weight) * std::pow(by_height, weight);
}

const Canvas& Canvas::root() const {
    const Ref<Object> parent = object().parent();
    const Ref<Canvas> outer = parent ? parent->get_in_parents<Canvas>() : nullptr;
    return outer ? outer->root() : *this;
}

void Canvas::on_enable() {
    event_system();
    stage().add(*this);
    cover_screen();
}

void Canvas::on_disable() { stage().remove(*this); }

void Canvas::cover_screen() {
    if (&root() != this) return;
    const Vec3 pixels = Vec3::one * scale();
    if (object().local_scale() != pixels) object().set_local_scale(pixels);
    // The size is in canvas units, the position in unscaled pixels: at scale 1.5, 1920 pixels are
    // 1280 units, centred at 960.
    own_box().set_size_delta(Screen::size() / pixels.x);
    own_box().set_anchored_position(Screen::size() / 2);
}

void Canvas::describe(Describe<Canvas>& type) {
    type.field("order", &Canvas::order);
    type.field("reference_size", &Canvas::reference_size);
    type.field("match", &Canvas::match);
}
ENGINE_TYPE(Canvas);

}  // namespace engine::ui
