#pragma once

// Holds TutorialGroup and LevelTutorialGroup.

#include <string>

#include "engine/scene/component.h"
#include "game/tutorials/tutorial_phase.h"

namespace game {

/// A lesson: its children are steps, which it queues when it is enabled during its phase. Its object's name must be
/// unique among the groups.
///
///     TutorialGroup: {Phase: MAIN_MENU}
class TutorialGroup : public engine::Component {
public:
    TutorialPhase Phase = TutorialPhase::LEVEL_0;
    bool hasCustomTrigger = false;  ///< It waits for `Trigger`, and then runs in any phase.

    static void describe(engine::Describe<TutorialGroup>& type);

    virtual bool CanTrigger() const;
    /// Queues the steps if it may, and only once.
    void Trigger();
    /// Lets it register again.
    void ResetIt() { isRegistered = false; }
    /// Adds a last step, which a side button of the board ends.
    engine::Ref<engine::Object> CreateNewTutorialInstance(std::string name);

protected:
    void on_enable() override;

private:
    bool isRegistered = false;
};

/// A lesson for one level.
class LevelTutorialGroup : public TutorialGroup {
public:
    int LevelIndex = 0;  ///< Within the environment; -1 is the tutorial level.

    static void describe(engine::Describe<LevelTutorialGroup>& type);

    bool CanTrigger() const override;
};

}  // namespace game
