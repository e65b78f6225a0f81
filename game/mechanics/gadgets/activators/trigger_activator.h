#pragma once

// Holds Trigger_Activator and Trigger_Exit_Activator.

#include "game/mechanics/gadgets/activators/filtered_activator.h"

namespace game {

/// Fires when a body enters its object's trigger, and takes the object off the level's hints.
///
///     Trigger_Activator: {filter: {ball_rock: true}, oneTimeActivation: false, activatable: Tube}
class Trigger_Activator : public PausingActivator {
public:
    bool oneTimeActivation = true;  ///< It does not fire twice running for one collider.

    static void describe(engine::Describe<Trigger_Activator>& type);

    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> last_hit_trigger;
    bool canTrigger = true;
};

/// Fires whenever a body leaves its object's trigger.
class Trigger_Exit_Activator : public FilteredActivator {
public:
    void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace game
