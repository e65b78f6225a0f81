#pragma once

#include <vector>

#include "game/mechanics/gadgets/logic/loop_guard.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

/// Fans each activation, and each end of one, out to a list in order.
///
///     Multiplexer: {activatables: [Left piston, Right piston]}
class Multiplexer : public GO_IActivatable, public IActivator {
public:
    std::vector<engine::Ref<GO_IActivatable>> activatables;

    static void describe(engine::Describe<Multiplexer>& type);

    void activate(IActivator* activator) override;
    void on_activation_end(bool stop) override;
    void activate_connected() override;

private:
    LoopGuard activating_, ending_;
};

}  // namespace game
