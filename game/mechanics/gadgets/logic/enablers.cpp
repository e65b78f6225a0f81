/*
 * Applies the rule in `switched` to each listed component, then ends the activation in the same
 * call.
 */
#include "game/mechanics/gadgets/logic/enablers.h"

#include "engine/scene/describe.h"

namespace game {

void ComponentSwitch::describe(engine::Describe<ComponentSwitch>& type) {
    type.extends<GO_IActivatable>();
    type.field("components", &ComponentSwitch::components);
}
ENGINE_TYPE(Enabler);
ENGINE_TYPE(Disabler);
ENGINE_TYPE(Enabled_Switcher);

void ComponentSwitch::activate(IActivator*) {
    if (!components) return;
    for (const auto& component : *components) {
        // Each component is judged by its own state, so an `Enabled_Switcher` turns a mixed list
        // into its opposite.
        if (component) component->set_enabled(switched(component->enabled()));
    }
    on_activation_end(false);
}

}  // namespace game
