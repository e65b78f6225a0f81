#pragma once

#include <vector>

#include "game/mechanics/gadgets/logic/loop_guard.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"
#include "morlinx/core/time/timer.h"

namespace game {

/// Passes each activation on once, in the first frame after its delay. Any number may be on their way.
///
///     Delayer: {delay_seconds: 2, connected: Piston}
class Delayer : public GO_IActivatable, public IActivator {
public:
    float delay_seconds = 0;  ///< Game time.
    engine::Ref<GO_IActivatable> connected;

    static void describe(engine::Describe<Delayer>& type);

    void activate(IActivator* activator) override;
    /// Passed on at once, and never as a stop.
    void on_activation_end(bool stop) override;
    void activate_connected() override;

private:
    void update() override;

    std::vector<zun::Timer> timers;         ///< Free ones, as a stack.
    std::vector<zun::Timer> active_timers;  ///< Oldest first.
    std::vector<int> completed_timers_indices;
    LoopGuard activating_, ending_;
};

}  // namespace game
