/*
 * Passes the end of a switch's animation on to the activator for that direction, and locks the
 * switch by turning off the collision activators of its two faces. The lock remembers the enabled
 * state of both faces and unlocking gives it back, so a face that was off beforehand is not
 * switched on by a lock and unlock. Both collision activators must be set before the first lock.
 */
#include "game/mechanics/gadgets/logic/two_way_switch.h"

#include "engine/scene/describe.h"

namespace game {

void Switch_Animation_Events::describe(engine::Describe<Switch_Animation_Events>& type) {
    using Self = Switch_Animation_Events;
    type.field("on_end_position_AB_activator", &Self::on_end_position_AB_activator);
    type.field("on_end_position_BA_activator", &Self::on_end_position_BA_activator);
    type.method("on_end_position_reached_AB", &Self::on_end_position_reached_AB);
    type.method("on_end_position_reached_BA", &Self::on_end_position_reached_BA);
}
ENGINE_TYPE(Switch_Animation_Events);

void Switch_Animation_Events::on_end_position_reached_AB() {
    if (on_end_position_AB_activator) on_end_position_AB_activator->activate_connected();
}

void Switch_Animation_Events::on_end_position_reached_BA() {
    if (on_end_position_BA_activator) on_end_position_BA_activator->activate_connected();
}

void Switch_Disabler::describe(engine::Describe<Switch_Disabler>& type) {
    type.field("AB_collision_activated_activator", &Switch_Disabler::AB_collision_activated_activator);
    type.field("BA_collision_activated_activator", &Switch_Disabler::BA_collision_activated_activator);
    type.field("AB_original_state", &Switch_Disabler::AB_original_state);
    type.field("BA_original_state", &Switch_Disabler::BA_original_state);
    type.field("switch_enabled", &Switch_Disabler::switch_enabled);
    type.method("disable_switch", &Switch_Disabler::disable_switch);
    type.method("enable_switch", &Switch_Disabler::enable_switch);
    type.method("toggle_switch_enabled", &Switch_Disabler::toggle_switch_enabled);
}
ENGINE_TYPE(Switch_Disabler);

void Switch_Disabler::disable_switch() {
    // Without this guard a second lock would save false for both faces, as the first lock has just
    // turned them off, and unlocking would then leave both off.
    if (!switch_enabled) return;
    AB_original_state = AB_collision_activated_activator->enabled();
    BA_original_state = BA_collision_activated_activator->enabled();
    AB_collision_activated_activator->set_enabled(false);
    BA_collision_activated_activator->set_enabled(false);
    switch_enabled = false;
}

void Switch_Disabler::enable_switch() {
    if (switch_enabled) return;
    // If AB was on and BA off at the lock, true and false were saved, so AB comes back on and BA
    // stays off.
    AB_collision_activated_activator->set_enabled(AB_original_state);
    BA_collision_activated_activator->set_enabled(BA_original_state);
    switch_enabled = true;
}

}  // namespace game
