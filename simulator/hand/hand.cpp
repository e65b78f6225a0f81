#include "simulator/hand/hand.h"

#include <algorithm>

#include "simulator/board/tabletop.h"

namespace sim {
namespace {

using engine::Clock;

constexpr ToyPose at_rest;
constexpr float pull_degrees = 45;  ///< Of pitch, at a load of 1.
constexpr float lifted_height = 6;
/// How much of the pull is left at the one moment of a swing that the board is shown.
constexpr float mid_swing_share = 5.0f / 9;
/// However frames and physics steps fall, easing stays below the game's 180 degrees a second.
constexpr float ease_degrees_a_second = 70, ease_degrees_a_frame = 2.2f;
/// In any fewer, a pose might be replaced before the board has sent it.
constexpr int least_swing_frames = 2;
/// A swing of a whole number of frames must not last one more by the rounding of the clock.
constexpr double rounding_seconds = 1e-5;

Board& board() { return engine::world().system<Tabletop>().board(); }

Button opposite(Button button) {
    switch (button) {
    case Button::cross: return Button::circle;
    case Button::circle: return Button::cross;
    case Button::left: return Button::right;
    case Button::right: return Button::left;
    case Button::up: return Button::down;
    case Button::down: return Button::up;
    default: return button;
    }
}

}  // namespace

void Hand::set_stance(const Stance& stance) {
    stance_ = stance;
    move_toy();
}

void Hand::pull(float load) {
    wanted_load_ = engine::clamp01(load);
    if (swinging() || wanted_load_ <= load_) return;
    load_ = wanted_load_;
    move_toy();
}

void Hand::let_go(double seconds) {
    wanted_load_ = 0;
    if (swinging() || load_ < least_load) return;
    load_ *= mid_swing_share;
    swing_ends_at_ = Clock::real_now() + seconds - rounding_seconds;
    swing_began_in_frame_ = Clock::frame();
    move_toy();
}

void Hand::set_button(Button button, bool down) const {
    board().set_button(board_is_turned() ? opposite(button) : button, down);
}

void Hand::end_frame() {
    const float before = load_;
    if (swinging()) {
        if (Clock::real_now() >= *swing_ends_at_ && Clock::frame() >= swing_began_in_frame_ + least_swing_frames) {
            swing_ends_at_.reset();
            load_ = 0;
        }
    } else {
        const float ease = std::min(ease_degrees_a_frame, ease_degrees_a_second * Clock::real_delta()) / pull_degrees;
        load_ = std::max(wanted_load_, load_ - ease);
    }
    if (load_ != before || (on_board_ && placed_for_turned_board_ != board_is_turned())) move_toy();
}

void Hand::move_toy() {
    on_board_ = true;
    placed_for_turned_board_ = board_is_turned();
    const float way = placed_for_turned_board_ ? -1 : 1;
    board().set_toy(ToyPose{
        .position = {stance_.x * way, stance_.lifted ? lifted_height : at_rest.position.y, stance_.z * way},
        .yaw = at_rest.yaw - stance_.aim + (placed_for_turned_board_ ? 180.0f : 0.0f),
        .pitch = at_rest.pitch + load_ * pull_degrees,
    });
}

}  // namespace sim
