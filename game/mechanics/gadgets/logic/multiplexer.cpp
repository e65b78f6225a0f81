/*
 * Passes calls on to a list of activatables, with one loop guard for activations and another for
 * ends, so an end can still pass through while activations are being handed out.
 */
#include "game/mechanics/gadgets/logic/multiplexer.h"

#include "engine/scene/describe.h"

namespace game {

void Multiplexer::describe(engine::Describe<Multiplexer>& type) {
    type.extends<GO_IActivatable>();
    type.field("activatables", &Multiplexer::activatables);
    type.method("activate_connected", &Multiplexer::activate_connected);
}
ENGINE_TYPE(Multiplexer);

void Multiplexer::activate(IActivator* activator) {
    // Tested before the base call, so an activation that loops back is not reported a second time.
    if (activating_.busy()) return;
    GO_IActivatable::activate(activator);
    activate_connected();
}

void Multiplexer::activate_connected() {
    activating_.run([this] {
        for (const auto& activatable : activatables) {
            if (activatable) activatable->activate(this);
        }
    });
}

void Multiplexer::on_activation_end(bool stop) {
    ending_.run([&] {
        for (const auto& activatable : activatables) {
            if (activatable) activatable->on_activation_end(stop);
        }
    });
}

}  // namespace game
