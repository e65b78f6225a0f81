/*
 * Reacts to bodies that enter or leave a trigger volume, using the inherited filter. Entering is
 * also subject to the rest period and the repeat check; leaving has neither.
 */
#include "game/mechanics/gadgets/activators/trigger_activator.h"

#include "engine/scene/describe.h"

namespace game {

void Trigger_Activator::describe(engine::Describe<Trigger_Activator>& type) {
    type.extends<PausingActivator>();
    type.field("oneTimeActivation", &Trigger_Activator::oneTimeActivation);
}
ENGINE_TYPE(Trigger_Activator);

void Trigger_Activator::on_trigger_enter(engine::Collider& other) {
    if (!canTrigger || !accepts(other) || last_hit_trigger == &other) return;
    // Otherwise it stays empty, and the same collider may fire again.
    if (oneTimeActivation) last_hit_trigger = other;
    fire(canTrigger);
    skip_hint(object());
}

ENGINE_TYPE(Trigger_Exit_Activator);

void Trigger_Exit_Activator::on_trigger_exit(engine::Collider& other) {
    if (accepts(other)) activate_connected();
}

}  // namespace game
