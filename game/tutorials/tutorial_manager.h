#pragma once

#include "engine/scene/component.h"
#include "game/tutorials/tutorial_phase.h"

namespace game {

/// Owns the player's place in the tutorial.
class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;  ///< The newest.

    bool isTutorialRunning = false;  ///< A step is on screen.

    static void describe(engine::Describe<TutorialManager>& type);

    /// The saved phase; `COMPLETED` while the game manager's `disableTutorial` is set.
    static TutorialPhase CurrentPhase();
    /// Moves to another phase and saves the game.
    static void PassPhase(TutorialPhase nextPhase);
    /// Whether there is a manager, and a step on screen.
    static bool running() { return instance && instance->isTutorialRunning; }

    /// Abandons the running step.
    void Reset();

private:
    void on_create() override { instance = this; }
};

}  // namespace game
