/*
 * Passes an activation on by a direct call, with the activator itself as the source. The method
 * that the base registers for data is virtual, so a call by name reaches the override in
 * Activator.
 */
#include "game/mechanics/gadgets/wiring/activator.h"

#include <stdexcept>

#include "engine/scene/describe.h"
#include "game/mechanics/pieces/sequence_element.h"

namespace game {

void GO_IActivator::describe(engine::Describe<GO_IActivator>& type) {
    type.method("activate_connected", &GO_IActivator::activate_connected);
}
ENGINE_TYPE(GO_IActivator);

void GO_IActivator::activate_connected() { throw std::logic_error("activate_connected is not implemented"); }

void Activator::describe(engine::Describe<Activator>& type) {
    type.extends<GO_IActivator>();
    type.field("activatable", &Activator::activatable);
}
ENGINE_TYPE(Activator);

void Activator::on_create() { se = object().get<SequenceElement>(); }

void Activator::activate_connected() {
    if (!activatable) return;
    activatable->activate(this);
    // The gadget's activate() has returned by now, but an action that it runs as a routine may
    // still be going on.
    mark_interaction(se);
}

}  // namespace game
