#pragma once

#include <vector>

#include "game/mechanics/gadgets/activators/trigger_activator.h"

namespace game {

/// Weighs what lies in a container at every physics step, and fires its outputs as that rises and falls.
///
/// The weight that a change is measured against moves only when the output for that change is wired, and the full
/// output fires only together with the filling one.
class Container_Activator : public GO_IActivatable {
public:
    float ball_rock_value = 1;
    float structural_element_light_value = 1;   ///< Of a fragile block.
    float structural_element_normal_value = 1;  ///< Of a light block.
    float structural_element_heavy_value = 1;
    bool full_one_time = false;  ///< The full output fires once in a level.
    float full_threshold_value = 3;

    // As of the last step.
    float total_value = 0;
    bool was_full = false;
    int ball_rocks_count = 0;
    int structural_element_light_count = 0, structural_element_normal_count = 0, structural_element_heavy_count = 0;

    // Each is optional.
    engine::Ref<Activator> out_on_got_full, out_on_got_fulling, out_on_got_unfulling, out_on_got_not_full;
    engine::Ref<Activator> out_continuous_is_full;  ///< At every step while it is full.

    engine::Ref<Trigger_Tracker> trigger_tracker;      ///< The container's volume.
    engine::Ref<Trigger_Activator> trigger_activator;  ///< On the same volume; it gets the tracker's filter.

    static void describe(engine::Describe<Container_Activator>& type);

private:
    void on_start() override;
    void fixed_update() override;
    void weigh();
    void add_weight(const engine::Object& content);
    void report_change();
    void report_fullness();

    bool full_done = false;
    float prev_total_value = 0;
    std::vector<engine::Ref<engine::Object>> elementsToUntrack;
};

}  // namespace game
