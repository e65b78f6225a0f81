/*
 * Keeps a running weight of the tracked objects and turns its changes into activations. In each
 * physics step weigh recounts from zero, report_change compares the sum with prev_total_value, and
 * report_fullness compares it with the threshold. That order matters: report_change must still see
 * was_full from the step before, or the step that fills the container would count as already full
 * and out_on_got_full would stay silent.
 */
#include "game/mechanics/gadgets/activators/container_activator.h"

#include "engine/scene/describe.h"
#include "game/mechanics/helpers/trigger_tracker.h"
#include "game/mechanics/pieces/structural_element.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

void Container_Activator::describe(engine::Describe<Container_Activator>& type) {
    using Self = Container_Activator;
    type.extends<GO_IActivatable>();
    type.field("ball_rock_value", &Self::ball_rock_value).at_least(0);
    type.field("structural_element_light_value", &Self::structural_element_light_value).at_least(0);
    type.field("structural_element_normal_value", &Self::structural_element_normal_value).at_least(0);
    type.field("structural_element_heavy_value", &Self::structural_element_heavy_value).at_least(0);
    type.field("full_one_time", &Self::full_one_time);
    type.field("full_threshold_value", &Self::full_threshold_value).at_least(0);
    type.field("out_on_got_full", &Self::out_on_got_full);
    type.field("out_on_got_fulling", &Self::out_on_got_fulling);
    type.field("out_on_got_unfulling", &Self::out_on_got_unfulling);
    type.field("out_on_got_not_full", &Self::out_on_got_not_full);
    type.field("out_continuous_is_full", &Self::out_continuous_is_full);
    type.field("trigger_tracker", &Self::trigger_tracker);
    type.field("trigger_activator", &Self::trigger_activator);
    type.property("total_value", &Self::total_value);
    type.property("was_full", &Self::was_full);
    type.property("ball_rocks_count", &Self::ball_rocks_count);
    type.property("structural_element_light_count", &Self::structural_element_light_count);
    type.property("structural_element_normal_count", &Self::structural_element_normal_count);
    type.property("structural_element_heavy_count", &Self::structural_element_heavy_count);
}
ENGINE_TYPE(Container_Activator);

void Container_Activator::on_start() {
    Object_Filter& filter = trigger_tracker->filter;
    // These four kinds are switched on whatever the tracker was set to, since they are the ones
    // add_weight can count.
    filter.ball_rock = filter.fragile = filter.light = filter.heavy = true;
    if (trigger_activator) trigger_activator->share_filter_of(*trigger_tracker);
}

void Container_Activator::fixed_update() {
    weigh();
    report_change();
    report_fullness();
    // References that weigh found empty are dropped only here, after its loop over the tracker's
    // objects has ended.
    for (const auto& gone : elementsToUntrack) trigger_tracker->Untrack(gone);
    elementsToUntrack.clear();
}

void Container_Activator::weigh() {
    total_value = 0;
    ball_rocks_count = structural_element_light_count = 0;
    structural_element_normal_count = structural_element_heavy_count = 0;
    for (const auto& content : trigger_tracker->objects()) {
        if (content) {
            add_weight(*content);
        } else {
            elementsToUntrack.push_back(content);
        }
    }
}

void Container_Activator::add_weight(const engine::Object& content) {
    const auto add = [this](float weight, int& count) {
        total_value += weight;
        ++count;
    };
    // A ball rock is counted as such before the block test, so nothing is counted twice. An object
    // that is neither, or a block of another type, adds no weight.
    if (content.get<Ball_Rock>()) return add(ball_rock_value, ball_rocks_count);
    const auto block = content.get<Structural_Element>();
    if (!block) return;
    switch (block->type) {
    case Structural_Element::Type::FRAGILE: return add(structural_element_light_value, structural_element_light_count);
    case Structural_Element::Type::LIGHT: return add(structural_element_normal_value, structural_element_normal_count);
    case Structural_Element::Type::HEAVY: return add(structural_element_heavy_value, structural_element_heavy_count);
    default: return;
    }
}

// At most one direction is reported per step. With values of 1 and a threshold of 3, going from 2
// to 3 fires the filling output and then the full one; going on to 4 fires neither, because
// was_full is set by then.
void Container_Activator::report_change() {
    if (total_value < prev_total_value && out_on_got_unfulling) {
        prev_total_value = total_value;
        out_on_got_unfulling->activate_connected();
        on_activation_end(false);
    } else if (!was_full && total_value > prev_total_value && out_on_got_fulling) {
        prev_total_value = total_value;
        out_on_got_fulling->activate_connected();
        if (total_value >= full_threshold_value && !full_done && out_on_got_full) {
            out_on_got_full->activate_connected();
            // Without full_one_time this stays false, so the full output can fire again after the
            // container has been emptied below the threshold and refilled.
            full_done = full_one_time;
        }
        on_activation_end(false);
    }
}

void Container_Activator::report_fullness() {
    const bool full = total_value >= full_threshold_value;
    if (full) {
        if (out_continuous_is_full) out_continuous_is_full->activate_connected();
    } else if (was_full && out_on_got_not_full) {
        // Lowering the baseline here lets a refill count as a rise even when out_on_got_unfulling
        // is not wired: a drop from 3 to 2 stores 2, so a return to 3 is reported.
        prev_total_value = total_value;
        out_on_got_not_full->activate_connected();
    }
    // Updated last, because the branch above needs the previous step's value to notice the drop.
    was_full = full;
}

}  // namespace game
