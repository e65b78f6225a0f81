/*
 * Each frame turns the state of the mouse and keyboard into calls on the hand and the board. Mouse
 * drags, arrow keys and the space bar only set a load and mark a release as due;
 * `shoot_when_ready`, which runs last, lets the arm go once the pull has lasted long enough. They
 * share `release_due_`, `pull_began_` and `last_load_`, so a pull begun with one can be finished
 * with another. Aim and place are read from the hand's stance, clamped and written back, and no
 * second copy is kept here.
 */
#include "simulator/hand/toy_controls.h"

#include <algorithm>
#include <utility>

#include "engine/input/screen.h"
#include "engine/render/gui.h"
#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"
#include "simulator/board/tabletop.h"
#include "simulator/hand/hand.h"

namespace sim {
namespace {

using engine::Clock;
using engine::Input;
using engine::Key;
using engine::Vec2;

constexpr float greatest_load = 0.98f;  ///< At 1 the magnet stands upright, where it has no heading.
constexpr float widest_aim = 70;
constexpr Vec2 slide_low{-8.5f, -2}, slide_high{8.5f, 3};  ///< Where the catapult stays on its deck.
/// The game loads the catapult by the mean pull of the last second, so a quick flick is held for this long.
constexpr double shortest_pull_seconds = 1.05;
constexpr double swing_seconds = 0.06;
constexpr double tag_swap_seconds = 0.1;
constexpr float steepest_tilt = 60;

// Drags are measured in screen heights.
constexpr float tap_radius = 0.02f;
constexpr float shortest_full_pull = 0.1f, longest_full_pull = 0.4f;
constexpr float aim_degrees_a_screen = 70, slide_centimetres_a_screen = 24;

// What a held key does in a second.
constexpr float key_aim_degrees = 22, key_load = 0.25f, key_slide_centimetres = 8, key_tilt_degrees = 60;

struct ButtonKey {
    Key key;
    bool with_control;
    Button button;
};
// The arrows need control here because without it they aim, pull or slide.
constexpr ButtonKey button_keys[] = {
    {Key::x, false, Button::cross},  {Key::o, false, Button::circle},   {Key::home, false, Button::home},
    {Key::left, true, Button::left}, {Key::right, true, Button::right}, {Key::up, true, Button::up},
    {Key::down, true, Button::down},
};

Hand& hand() { return engine::world().system<Hand>(); }

Board& board() { return engine::world().system<Tabletop>().board(); }

// Asked only when a button goes down, so a drag that began on the free screen goes on over the UI.
bool pointer_is_free() { return !engine::ui::event_system().pointer_is_over_ui() && !engine::gui::wants_pointer(); }

bool keyboard_is_free() { return !Input::typing() && !engine::gui::wants_keyboard(); }

// Gives -1, 0 or 1; two opposite keys held together cancel out.
float held_axis(Key less, Key more) { return static_cast<float>(Input::held(more) - Input::held(less)); }

// Goes round from none to catapult, wand, spaceship and none again. A tag that is none of these
// also leads to none.
std::optional<std::uint32_t> tag_after(std::optional<std::uint32_t> tag) {
    if (!tag) return catapult_tag;
    if (*tag == catapult_tag) return wand_tag;
    return *tag == wand_tag ? std::optional(spaceship_tag) : std::nullopt;
}

}  // namespace

ENGINE_TYPE(ToyControls);

void ToyControls::update() {
    follow_pull_drag();
    follow_slide_drag();
    if (keyboard_is_free()) {
        if (!Input::held(Key::control)) follow_arrows();
        follow_other_keys();
    }
    // Stays outside the keyboard check above, since a key's release must get through even when a
    // text field has taken the keyboard.
    press_board_buttons();
    press_shown_button();
    shoot_when_ready();
}

void ToyControls::follow_pull_drag() {
    const engine::Pointer& pointer = Input::pointer();
    const Vec2 place = pointer.position / engine::Screen::size().y;
    if (pointer.button().pressed && pointer_is_free()) {
        drag_ = Drag{.start = place, .start_aim = hand().stance().aim, .sliding = left_drag_slides()};
    }
    if (!drag_) return;
    if (drag_->sliding) {
        slide_with_pointer();
        if (!pointer.button().held) drag_.reset();
        return;
    }

    // Positive when the pointer has moved left or down from the start. A tenth of a screen to the
    // left thus adds 7 degrees to the aim.
    const Vec2 back = drag_->start - place;
    // Once set it stays set, so a drag that returns to its start is still a pull and not a tap.
    drag_->pulling |= length(back) > tap_radius;
    if (drag_->pulling && !release_due_) {
        // A drag that begins low on the screen has little room, and all of that is used.
        const float full_pull = engine::clamp(drag_->start.y - tap_radius, shortest_full_pull, longest_full_pull);
        // From a start at 0.3 the full pull is 0.28. Drawn back by 0.15, the share is 0.13 / 0.26
        // = 0.5 and the load 0.59, halfway from 0.2 to 0.98.
        const float share = engine::inverse_lerp(tap_radius, full_pull, back.y);
        aim(drag_->start_aim + back.x * aim_degrees_a_screen);
        pull(share > 0 ? engine::lerp(Hand::least_load, greatest_load, share) : 0);
    }
    if (!pointer.button().held) {
        // A pull brought back to its start has load 0 and is called off. The `|=` keeps a release
        // that was already due.
        release_due_ |= drag_->pulling && hand().load() > 0;
        drag_.reset();
    }
}

void ToyControls::follow_slide_drag() {
    const engine::Pointer& pointer = Input::pointer();
    const auto& button = pointer.button(engine::PointerButton::right);
    // Sliding comes before the flag changes, so the motion up to the press is left out and the
    // motion up to the release still counts.
    if (sliding_) slide_with_pointer();
    sliding_ = button.pressed ? pointer_is_free() : sliding_ && button.held;
}

void ToyControls::slide_with_pointer() {
    const Vec2 motion = Input::pointer().motion;
    // Setting a stance also puts the toy on the board, so a pointer at rest must not do it. On a
    // screen 1080 pixels high, 45 pixels make one centimetre.
    if (motion != Vec2::zero) slide(motion * (slide_centimetres_a_screen / engine::Screen::size().y));
}

void ToyControls::follow_arrows() {
    const Vec2 way{held_axis(Key::left, Key::right), held_axis(Key::down, Key::up)};
    if (way == Vec2::zero) return;
    const Vec2 step = way * Clock::real_delta();
    if (Input::held(Key::shift)) return slide(step * key_slide_centimetres);

    if (way.x != 0) aim(hand().stance().aim + step.x * key_aim_degrees);
    // Sideways keys alone must not load the arm, and a shot that is due keeps its load.
    if (way.y == 0 || release_due_) return;
    // Up shoots further, as the marker moves up the screen.
    const float load = hand().load() > 0 ? hand().load() : last_load_;
    // Starting from 0.5, up reaches 0.75 after one second and stops at 0.98 within two. Down stops
    // at `least_load`, so the arrows never bring the arm back to rest.
    pull(engine::clamp(load + step.y * key_load, Hand::least_load, greatest_load));
}

void ToyControls::follow_other_keys() {
    // During a drag the mouse button decides when to shoot. Otherwise space shoots with the load
    // already pulled, or with the last one if the arm is at rest.
    if (Input::pressed(Key::space) && !drag_) {
        if (hand().load() == 0) pull(last_load_);
        release_due_ = true;
    }
    if (Input::pressed(Key::l)) {
        Hand::Stance stance = hand().stance();
        stance.lifted = !stance.lifted;
        hand().set_stance(stance);
    }
    // A second swap begun in the gap would find no tag, and go to the catapult instead of the next
    // toy.
    if (Input::pressed(Key::t) && !swapping_tag_.running()) swapping_tag_ = start_routine(swap_tag());
    tilt_board();
}

/// No hand is so quick that the board would not see one toy go before the next comes.
engine::Routine ToyControls::swap_tag() {
    // Must be read before the board is cleared, as the next tag depends on it.
    const std::optional<std::uint32_t> before = board().tag();
    board().set_tag(std::nullopt);
    if (before) co_await engine::real_seconds(tag_swap_seconds);
    board().set_tag(tag_after(before));
}

void ToyControls::tilt_board() {
    const engine::Vec3 way{held_axis(Key::s, Key::w), held_axis(Key::q, Key::e), held_axis(Key::d, Key::a)};
    if (way == engine::Vec3::zero) return;
    const engine::Vec3 angles = board().tilt() + way * (key_tilt_degrees * Clock::real_delta());
    const auto held_back = [](float angle) { return engine::clamp(angle, -steepest_tilt, steepest_tilt); };
    // Only x and z are limited; y may turn all the way round.
    board().set_tilt({held_back(angles.x), angles.y, held_back(angles.z)});
}

void ToyControls::press_board_buttons() {
    for (const auto& [key, with_control, button] : button_keys) {
        // Control has to match at the press only. The release below ignores it, so letting go of
        // control before the arrow does not leave the button down; a release can therefore also
        // come without a press.
        if (Input::pressed(key) && keyboard_is_free() && Input::held(Key::control) == with_control) {
            hand().set_button(button, true);
        }
        if (Input::released(key)) hand().set_button(button, false);
    }
}

void ToyControls::press_shown_button() {
    const engine::Pointer& pointer = Input::pointer();
    if (pointer.button().pressed && !clicked_button_) {
        // Remembered until the mouse button is up, because the pointer may have left the place by
        // then and the same button has to be released.
        clicked_button_ = button_shown_at(pointer.position);
        if (clicked_button_) hand().set_button(*clicked_button_, true);
    }
    if (clicked_button_ && !pointer.button().held) {
        hand().set_button(*std::exchange(clicked_button_, std::nullopt), false);
    }
}

void ToyControls::pull(float load) {
    // Only a pull from rest starts the time, so this must come before the hand is given the new
    // load. Later changes of load keep the first start.
    if (hand().load() == 0) pull_began_ = Clock::real_now();
    hand().pull(load);
}

void ToyControls::aim(float degrees) {
    Hand::Stance stance = hand().stance();
    stance.aim = engine::clamp(degrees, -widest_aim, widest_aim);
    hand().set_stance(stance);
}

void ToyControls::slide(Vec2 centimetres) {
    Hand::Stance stance = hand().stance();
    stance.x = engine::clamp(stance.x + centimetres.x, slide_low.x, slide_high.x);
    stance.z = engine::clamp(stance.z + centimetres.y, slide_low.y, slide_high.y);
    hand().set_stance(stance);
}

void ToyControls::shoot_when_ready() {
    // A pull begun at 10.0 and released at 10.2 is held until the first frame at or after 11.05.
    if (!release_due_ || Clock::real_now() < pull_began_ + shortest_pull_seconds) return;
    release_due_ = false;
    // Has to come before `let_go`, after which the hand's load is 0.
    last_load_ = std::max(hand().load(), Hand::least_load);
    hand().let_go(swing_seconds);
}

}  // namespace sim
