/*
 * Steps a pulley through its listed percentages as activations come in. An activation picks the
 * neighbouring state and records where the move starts and ends; the physics steps then carry the
 * pulley along a curve, and the next frame update rebuilds the rope. Jumps skip the timing but
 * share the same carrying step, which takes the containers' contents along.
 */
#include "game/mechanics/gadgets/pulley/pulley_logic.h"

#include "engine/scene/describe.h"
#include "game/mechanics/effects/activation_vfx.h"
#include "game/mechanics/rope/ccr_spline_editor.h"

namespace game {

void Pulley_Logic::describe(engine::Describe<Pulley_Logic>& type) {
    type.extends<GO_IActivatable>();
    type.field("state_number", &Pulley_Logic::state_number).at_least(0);
    type.field("percentage_A", &Pulley_Logic::percentage_A).range(0, 1);
    type.field("AB_time_seconds", &Pulley_Logic::AB_time_seconds).in("s").at_least(0);
    type.field("BA_time_seconds", &Pulley_Logic::BA_time_seconds).in("s").at_least(0);
    type.field("curve_AB", &Pulley_Logic::curve_AB);
    type.field("curve_BA", &Pulley_Logic::curve_BA);
    type.field("AB_fulling", &Pulley_Logic::AB_fulling);
    type.field("AB_unfulling", &Pulley_Logic::AB_unfulling);
    type.field("BA_fulling", &Pulley_Logic::BA_fulling);
    type.field("BA_unfulling", &Pulley_Logic::BA_unfulling);
    type.field("starting_extreme", &Pulley_Logic::starting_extreme);
    type.field("pulley", &Pulley_Logic::pulley);
    type.field("container_reparenter_A", &Pulley_Logic::container_reparenter_A);
    type.field("container_reparenter_B", &Pulley_Logic::container_reparenter_B);
    type.property("current_extreme", &Pulley_Logic::current_extreme);
    type.method("blink_to_percentage", &Pulley_Logic::blink_to_percentage);
    type.method("blink_to_extreme", &Pulley_Logic::blink_to_extreme);
    type.method("blink_to_starting_extreme", &Pulley_Logic::blink_to_starting_extreme);
}
ENGINE_TYPE(Pulley_Logic);

void Pulley_Logic::on_create() {
    GO_IActivatable::on_create();
    vfx = object().get<ActivationVFX>();
}

void Pulley_Logic::activate(IActivator* activator) {
    const auto from = [&](const engine::Ref<Multiplexer>& input) { return input && input.get() == activator; };
    engine::log_info("A goes up: {} - B goes down: {} - A goes down: {} - B goes up: {}", from(AB_unfulling),
                     from(BA_fulling), from(AB_fulling), from(BA_unfulling));

    // Moves stop at the ends of the list: with three states, forward inputs lead from 0 to 1 to 2,
    // and a further one starts nothing.
    if ((from(AB_fulling) || from(BA_unfulling)) && state_number + 1 < std::ssize(percentage_A)) {
        begin_move(state_number + 1, AB_time_seconds, Extreme::A);
    } else if ((from(AB_unfulling) || from(BA_fulling)) && state_number > 0 && !percentage_A.empty()) {
        begin_move(state_number - 1, BA_time_seconds, Extreme::B);
    }
    if (!activated) return;
    GO_IActivatable::activate(activator);
    if (vfx) vfx->PlayVFX(true);
}

void Pulley_Logic::begin_move(int state, float seconds, Extreme towards) {
    target_percentage = percentage_A.at(static_cast<std::size_t>(state));
    // The start is the pulley's actual percentage, not that of the old state, so an activation
    // during a move, or after a jump, continues from where the rope is.
    activation_start_percentage = pulley->percentage;
    state_number = state;
    target_extreme = towards;
    timer.Reset(seconds);
    activated = true;
}

void Pulley_Logic::fixed_update() {
    if (!activated) return;
    const engine::Curve& curve = target_extreme == Extreme::B ? curve_AB : curve_BA;
    // The curve's value, not the timer, decides when the move ends. From 0.2 to 0.8, a value of
    // 0.5 puts the pulley at 0.5, and a value of 1 puts it on the target and finishes. A zero
    // duration goes straight to 1 and avoids the timer's progress.
    const float share = timer.duration > 0 ? curve.evaluate(timer.ProgressPercentage()) : 1;
    carry_to(engine::lerp(activation_start_percentage, target_percentage, share));
    did_change_in_fixedtimeupdate = true;
    if (share < 1) return;
    activated = false;
    current_extreme = target_extreme;
    on_activation_end(false);
}

void Pulley_Logic::update() {
    // Several physics steps may fall in one frame, so they just set the flag and the path is
    // rebuilt once. The exchange clears it for the next frame.
    if (std::exchange(did_change_in_fixedtimeupdate, false)) pulley->spline_editor->RecreatePath();
}

void Pulley_Logic::blink_to_percentage(float share) {
    // The state number is left alone, so the next activation still steps from the old state.
    carry_to(share);
    pulley->spline_editor->RecreatePath();
}

void Pulley_Logic::blink_to_extreme(Extreme extreme) {
    if (percentage_A.empty()) return;
    blink_to_percentage(extreme == Extreme::A ? percentage_A.front() : percentage_A.back());
    current_extreme = extreme;
}

void Pulley_Logic::carry_to(float share) {
    const std::array containers{container_reparenter_A, container_reparenter_B};
    // The contents must be attached before the pulley moves and released after it, or they would
    // stay behind.
    for (const auto& container : containers) {
        if (container) container->reparent_in();
    }
    pulley->move_to_percentage(share);
    for (const auto& container : containers) {
        if (container) container->reparent_back();
    }
}

}  // namespace game
