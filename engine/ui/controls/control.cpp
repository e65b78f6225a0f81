/*
 * Drives the scale of a control's face with a damped spring. The pointer handlers set flags,
 * `late_update` picks a goal from them and steps towards it, and disabling puts everything back at
 * once.
 */
#include "engine/ui/controls/control.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"

namespace engine::ui {
namespace {

constexpr float pressed_swell = 0.9f, hovered_swell = 1.03f, selected_swell = 1.08f;
constexpr float stiffness = 900, damping = 22;
/// Seconds. The spring is unstable in longer steps.
constexpr float spring_step = 0.005f;

}  // namespace

bool Control::selected() const { return event_system().selected() == &object(); }

void Control::on_disable() {
    pressed_ = hovered_ = false;
    if (face && swell_ != 1) face->set_local_scale(Vec3::one);
    swell_ = 1;
    swell_speed_ = 0;
    if (selected()) event_system().select({});
}

void Control::late_update() {
    if (!face) return;
    float goal = 1;
    // A press counts only while the pointer is still over the control, and comes before selection,
    // which comes before hovering.
    if (interactable)
        goal = pressed_ && hovered_ ? pressed_swell : selected() ? selected_swell : hovered_ ? hovered_swell : 1;
    if (swell_ == goal && swell_speed_ == 0) return;

    // The frame is capped and cut into steps: 0.012 seconds run as 0.005, 0.005 and 0.002.
    for (float left = std::min(Clock::real_delta(), Clock::max_delta); left > 0; left -= spring_step) {
        const float seconds = std::min(left, spring_step);
        swell_speed_ += (stiffness * (goal - swell_) - damping * swell_speed_) * seconds;
        swell_ += swell_speed_ * seconds;
    }
    // Snapping to the exact goal lets the comparison above end the work in later frames.
    if (std::abs(goal - swell_) < 0.001f && std::abs(swell_speed_) < 0.01f) {
        swell_ = goal;
        swell_speed_ = 0;
    }
    face->set_local_scale({swell_, swell_, 1});
}

void Control::describe(Describe<Control>& type) {
    type.field("interactable", &Control::interactable);
    type.field("disabled_alpha", &Control::disabled_alpha);
    type.field("face", &Control::face);
}

}  // namespace engine::ui
