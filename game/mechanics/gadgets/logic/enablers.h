#pragma once

// Holds Enabler, Disabler and Enabled_Switcher.

#include <optional>
#include <vector>

#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

/// Sets the enabled flags of a list of components. It does not raise `onActivateObject`.
///
///     Enabler: {components: ["Switch:Collision_Activated_Activator"]}
class ComponentSwitch : public GO_IActivatable {
public:
    /// Without a list an activation is ignored altogether.
    std::optional<std::vector<engine::Ref<engine::Component>>> components;

    static void describe(engine::Describe<ComponentSwitch>& type);

    void activate(IActivator* activator) override;

private:
    virtual bool switched(bool enabled) const = 0;
};

class Enabler : public ComponentSwitch {
    bool switched(bool) const override { return true; }
};

class Disabler : public ComponentSwitch {
    bool switched(bool) const override { return false; }
};

class Enabled_Switcher : public ComponentSwitch {
    bool switched(bool enabled) const override { return !enabled; }
};

}  // namespace game
