/*
 * Supplies the shared parts of the activators that react to physics bodies: accepts decides
 * whether a collider counts, and fire activates, starts the rest and plays the effect. Derived
 * classes check their own ready flag before they call fire.
 */
#include "game/mechanics/gadgets/activators/filtered_activator.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "game/mechanics/effects/activation_vfx.h"
#include "game/mechanics/helpers/trigger_tracker.h"

namespace game {

void FilteredActivator::describe(engine::Describe<FilteredActivator>& type) {
    type.extends<Activator>();
    type.field("filter", &FilteredActivator::filter);
}

void FilteredActivator::share_filter_of(Trigger_Tracker& tracker) { filter_owner_ = tracker; }

bool FilteredActivator::accepts(const engine::Collider& other) const {
    const auto body = other.body();
    // A shared filter is read from its tracker at each test, so later changes to it count here
    // too.
    return active_and_enabled() && body && (filter_owner_ ? filter_owner_->filter : filter).filter(body->object());
}

void PausingActivator::describe(engine::Describe<PausingActivator>& type) {
    type.extends<FilteredActivator>();
    type.field("inactiveTime", &PausingActivator::inactiveTime).in("s").at_least(0);
    type.field("onInactiveTimeEnd", &PausingActivator::onInactiveTimeEnd);
}

void PausingActivator::on_create() {
    FilteredActivator::on_create();
    impactVFX = object().get<ActivationVFX>();
}

void PausingActivator::fire(bool& ready) {
    activate_connected();
    if (inactiveTime > 0) {
        ready = false;
        // The flag is captured by reference and written after the delay, so it must not be a local
        // variable. It is set before the event, so listeners find the activator ready.
        call_after(inactiveTime, [this, &ready] {
            ready = true;
            onInactiveTimeEnd();
        });
    }
    if (impactVFX) impactVFX->PlayVFX(true);
}

}  // namespace game
