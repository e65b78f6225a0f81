#pragma once

#include <optional>

#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

/// Turns an activation into calls bound in data. It does not raise `onActivateObject`.
///
///     Activatable_Event: {on_activate: {object: Crate, call: Respawner.Respawn}}
class Activatable_Event : public GO_IActivatable {
public:
    std::optional<engine::Event<>> on_activate;  ///< Without one an activation is ignored altogether.

    static void describe(engine::Describe<Activatable_Event>& type);

    void activate(IActivator* activator) override;
};

}  // namespace game
