/*
 * Moves a strip of buttons under a finger, lets it glide when released and pulls it back by a
 * spring at either end. Nothing moves until initialize() has fetched the strip's box and set
 * initialized_. The drag handlers move the strip directly and leave a speed in vel, which
 * fixed_update() takes over once dragging is false.
 */
#include "game/flow/menu/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/layout.h"

namespace game {
namespace {

constexpr float tap_tolerance = 20;  ///< Pixels.
constexpr float stiffness = 50;

}  // namespace

void ScrollList::describe(engine::Describe<ScrollList>& type) {
    type.field("Att", &ScrollList::Att);
    type.field("Vel", &ScrollList::Vel);
    type.field("canvas", &ScrollList::canvas);
    type.field("click_callback", &ScrollList::click_callback);
    type.field("start_position_index", &ScrollList::start_position_index);
    type.property("isInitialized", &ScrollList::isInitialized);
    type.method("Click", &ScrollList::Click);
    type.method("SetPosition", &ScrollList::SetPosition);
    type.method("SetScrollTutorial", &ScrollList::SetScrollTutorial);
}
ENGINE_TYPE(ScrollList);

void ScrollList::on_enable() { initializing_ = start_routine(initialize()); }

// Clears dragging as well, since a drag cut short here would otherwise keep fixed_update() idle
// after the next enable.
void ScrollList::on_disable() {
    initializing_.stop();
    initialized_ = dragging = false;
    clickable_ = true;
    vel = 0;
}

engine::Routine ScrollList::initialize() {
    co_await engine::seconds(0.1);
    rect_transform = object().get<engine::ui::Box>();
    co_await engine::end_of_frame();
    initialized_ = true;
}

// With a button at 900 in the strip, the strip at -300 and a canvas 1000 wide, the result is 900 -
// 300 - 500 = 100.
float ScrollList::offset_of(int button_index) const {
    const float in_strip = object().child(button_index).get<engine::ui::Box>()->anchored_position().x;
    return in_strip + rect_transform->anchored_position().x - canvas->width() / 2;
}

void ScrollList::move_by(float pixels) { object().set_position(object().position() + engine::Vec3::right * pixels); }

void ScrollList::Click(int level) {
    if (clickable_) click_callback(level);
}

void ScrollList::SetPosition(int button_index) {
    if (!initialized_ || object().child_count() == 0) return;
    // The offsets come from the children's laid-out positions, so the layout has to be current
    // before they are read.
    engine::ui::lay_out_now();
    const float offset = offset_of(std::clamp(button_index, 0, object().child_count() - 1));
    rect_transform->set_anchored_position(rect_transform->anchored_position() - engine::Vec2{offset, 0});
}

void ScrollList::SetScrollTutorial(bool toggle) {
    if (toggle) return set_enabled(true);
    start_routine(freeze());
}

engine::Routine ScrollList::freeze() {
    co_await engine::end_of_frame();
    // Has to come before the disabling, because on_disable() clears initialized_ and SetPosition()
    // would then return at once.
    SetPosition(1);
    set_enabled(false);
}

void ScrollList::on_begin_drag(const engine::ui::PointerEvent& pointer) {
    start_drag_pos = last_mouse_pos = pointer.press_position.x;
    dragging = true;
}

void ScrollList::on_drag(const engine::ui::PointerEvent& pointer) {
    if (!initialized_) return;
    if (std::abs(pointer.position.x - start_drag_pos) > tap_tolerance) clickable_ = false;
    const float dx = pointer.position.x - std::exchange(last_mouse_pos, pointer.position.x);
    // With a step of 0.02 s and Vel at 4, a move of 3 pixels leaves a speed of 600.
    vel = dx / engine::Clock::fixed_step * Vel;
    move_by(dx);
}

void ScrollList::on_end_drag(const engine::ui::PointerEvent&) {
    dragging = false;
    clickable_ = true;
}

void ScrollList::fixed_update() {
    if (!initialized_ || dragging || object().child_count() == 0) return;
    // Zero while the middle lies between the first and last button. A first button 10 units right
    // of the middle gives -10, which accelerates the strip leftwards by 500.
    const float pull = std::max(0.0f, -offset_of(object().child_count() - 1)) - std::max(0.0f, offset_of(0));
    vel += engine::Clock::fixed_step * (pull * stiffness - vel * Att);
    move_by(vel * engine::Clock::fixed_step);
}

}  // namespace game
