#pragma once

// Holds Switch_Animation_Events and Switch_Disabler.

#include "game/mechanics/gadgets/activators/collision_activated_activator.h"

namespace game {

/// Turns the two end positions of a switch's animation into activations. A missing activator is passed over.
class Switch_Animation_Events : public engine::Component {
public:
    engine::Ref<Activator> on_end_position_AB_activator, on_end_position_BA_activator;

    static void describe(engine::Describe<Switch_Animation_Events>& type);

    void on_end_position_reached_AB();
    void on_end_position_reached_BA();
};

/// Locks both faces of a two-way switch, and later puts each back as it was. A repeated lock or unlock is ignored.
class Switch_Disabler : public engine::Component {
public:
    engine::Ref<Collision_Activated_Activator> AB_collision_activated_activator, BA_collision_activated_activator;
    bool AB_original_state = false, BA_original_state = false;  ///< From before the lock.
    bool switch_enabled = true;

    static void describe(engine::Describe<Switch_Disabler>& type);

    void disable_switch();
    void enable_switch();
    void toggle_switch_enabled() { switch_enabled ? disable_switch() : enable_switch(); }
};

}  // namespace game
