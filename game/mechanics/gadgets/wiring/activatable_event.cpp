/*
 * Makes the bound calls and then ends the activation at once, so the sequence mark and the removal
 * of the hint follow the calls.
 */
#include "game/mechanics/gadgets/wiring/activatable_event.h"

#include "engine/scene/describe.h"

namespace game {

void Activatable_Event::describe(engine::Describe<Activatable_Event>& type) {
    type.extends<GO_IActivatable>();
    type.field("on_activate", &Activatable_Event::on_activate);
}
ENGINE_TYPE(Activatable_Event);

void Activatable_Event::activate(IActivator*) {
    if (!on_activate) return;
    (*on_activate)();
    on_activation_end(false);
}

}  // namespace game
