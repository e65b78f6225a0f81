#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "game/mechanics/gadgets/activators/container_reparenter.h"
#include "game/mechanics/gadgets/logic/multiplexer.h"
#include "game/mechanics/gadgets/pulley/pulley.h"
#include "morlinx/core/time/timer.h"

namespace game {

class ActivationVFX;

/// Moves a pulley through a list of states, one for each activation. Which way depends on which of its four inputs is
/// the source: forward when A gets fuller or B emptier, back for the reverse. Any other source moves nothing.
class Pulley_Logic : public GO_IActivatable {
public:
    enum class Extreme { A, B };

    int state_number = 0;
    std::vector<float> percentage_A;                 ///< The pulley's percentage in each state.
    float AB_time_seconds = 1, BA_time_seconds = 1;  ///< Forward and back. With 0 a move ends at once.
    /// Unlike the times, `curve_BA` shapes the forward move and `curve_AB` the move back. Each must reach 1.
    engine::Curve curve_AB = engine::Curve::linear(), curve_BA = engine::Curve::linear();
    engine::Ref<Multiplexer> AB_fulling, AB_unfulling, BA_fulling, BA_unfulling;
    Extreme starting_extreme = Extreme::A;
    engine::Ref<Pulley> pulley;
    engine::Ref<Container_Reparenter> container_reparenter_A, container_reparenter_B;  ///< Each is optional.

    static void describe(engine::Describe<Pulley_Logic>& type);

    void activate(IActivator* activator) override;

    /// Each jumps there, with whatever the containers hold.
    void blink_to_percentage(float share);
    /// A is the first state's percentage, and B the last's.
    void blink_to_extreme(Extreme extreme);
    void blink_to_starting_extreme() { blink_to_extreme(starting_extreme); }

private:
    void on_create() override;
    void on_start() override { timer = {}; }
    void fixed_update() override;
    void update() override;
    void begin_move(int state, float seconds, Extreme towards);
    void carry_to(float share);

    zun::Timer timer;
    Extreme target_extreme = Extreme::A, current_extreme = Extreme::A;
    float target_percentage = 0, activation_start_percentage = 0;
    bool did_change_in_fixedtimeupdate = false;  ///< The rope has yet to follow.
    engine::Ref<ActivationVFX> vfx;
};

}  // namespace game
