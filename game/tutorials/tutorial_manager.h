#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "game/tutorials/tutorial_phase.h"

namespace game {

class TutorialGroup;
class TutorialInstance;
class UITutorialPanelManager;

/// Owns the player's place in the tutorial, and runs the steps that groups hand it, one at a time: see
/// docs/tutorials.md.
class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;  ///< The newest. Without one, no group registers.

    engine::Ref<UITutorialPanelManager> tutorialPanel;
    bool isTutorialRunning = false;  ///< From a step's start until the overlay is hidden after it.

    static void describe(engine::Describe<TutorialManager>& type);

    /// The saved phase; `COMPLETED` while the game manager's `disableTutorial` is set.
    static TutorialPhase CurrentPhase();
    /// Moves to another phase and saves the game.
    static void PassPhase(TutorialPhase nextPhase);
    /// Whether there is a manager, and a step on screen.
    static bool running() { return instance && instance->isTutorialRunning; }

    /// The step that was taken from the queue and has not yet exited.
    engine::Ref<TutorialInstance> CurrentInstance() const { return current_; }

    /// Starts running the queue, once.
    void Setup();
    /// Forgets every step and group. The running step does not exit, and its object stays active.
    void Reset();

    /// Refused while another group of the same name lives.
    void RegisterGroup(TutorialGroup& tutorialGroup);
    void RegisterGroupInstances(TutorialGroup& tutorialGroup);
    /// No step is queued twice.
    void RegisterInstance(TutorialInstance& step);
    engine::Ref<TutorialGroup> GetRegisteredGroup(const std::string& name) const;

    /// For a step that goes away with its level or screen. If it is the current one, the queue goes on without it.
    void drop(const TutorialInstance& step);

private:
    void on_create() override { instance = this; }
    void on_start() override;
    void update() override;

    engine::Routine ShowTutorialCO();
    /// Passes over the steps whose level or screen is gone.
    engine::Ref<TutorialInstance> take_next_step();
    void interrupt();
    void restart();

    engine::Ref<TutorialInstance> current_;
    bool isSet = false;
    bool interrupted_ = false;  ///< The overlay is still to be cleared, and the queue to be taken up again.
    std::deque<engine::Ref<TutorialInstance>> instances;
    std::map<std::string, engine::Ref<TutorialGroup>> groupsRegister;
};

}  // namespace game
