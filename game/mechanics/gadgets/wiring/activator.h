#pragma once

// Holds GO_IActivator and Activator.

#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

/// The base of the components that only activate others.
class GO_IActivator : public engine::Component, public IActivator {
public:
    static void describe(engine::Describe<GO_IActivator>& type);

    /// Throws: every subclass overrides it.
    void activate_connected() override;
};

/// Activates one gadget, and then marks its own object's sequence element.
///
///     Activator: {activatable: Piston}
class Activator : public GO_IActivator {
public:
    engine::Ref<GO_IActivatable> activatable;  ///< Without one nothing happens, and nothing is marked.

    static void describe(engine::Describe<Activator>& type);

    void activate_connected() override;

protected:
    void on_create() override;

private:
    engine::Ref<SequenceElement> se;
};

}  // namespace game
