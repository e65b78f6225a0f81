#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"

namespace game {

class ActivationVFX;

/// Plays an animation state at each activation, or two states in turn. The object's effect goes with the first.
///
///     Activatable_Animator: {animator: Lever, state_name: Down, secondStateName: Up}
class Activatable_Animator : public GO_IActivatable {
public:
    engine::Ref<engine::Animator> animator;
    std::string state_name;
    std::string secondStateName;  ///< Empty for the one-state form.
    engine::Event<> eventp;

    static void describe(engine::Describe<Activatable_Animator>& type);

    void activate(IActivator* activator) override;
    /// For animation events: plays the other state, without any of the rest of an activation.
    void ButtonOff();
    /// For animation events.
    void InvokeEvent() { eventp(); }

private:
    void on_create() override;

    int state_hash = 0, secondStateHash = 0;
    int currentStateHash = 0;  ///< The state last played, in the two-state form.
    engine::Ref<ActivationVFX> vfx;
};

}  // namespace game
