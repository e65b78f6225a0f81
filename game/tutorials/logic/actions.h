#pragma once

// Holds NextPhase, GiveBananas, ForceCatapultState and CustomTutorialActions.

#include <string>

#include "game/tutorials/logic/custom_tutorial_logic.h"
#include "game/tutorials/tutorial_phase.h"

namespace game {

/// Passes to another phase, and saves, when its step begins.
class NextPhase : public CustomTutorialLogic {
public:
    TutorialPhase phase = TutorialPhase::LEVEL_0;

    static void describe(engine::Describe<NextPhase>& type);
    void CustomEnterLogic() override;

    /// Triggers the active group of that name, for a lesson that follows at once.
    static void Trigger(const std::string& group);
};

/// Tops the player's bananas up when its step begins.
class GiveBananas : public CustomTutorialLogic {
public:
    int bananas = 0;  ///< The least that the player then has.

    static void describe(engine::Describe<GiveBananas>& type);
    void CustomEnterLogic() override;
};

enum class TutorialCatapultState { NONE, LOAD, UNLOAD };

/// Gives the catapult a rock, or takes it away, when its step begins.
class ForceCatapultState : public CustomTutorialLogic {
public:
    TutorialCatapultState state = TutorialCatapultState::NONE;

    static void describe(engine::Describe<ForceCatapultState>& type);
    void CustomEnterLogic() override;
};

/// Calls for a step's events to bind.
class CustomTutorialActions : public engine::Component {
public:
    static void describe(engine::Describe<CustomTutorialActions>& type);

    static void SetPauseState(bool canPause);
    static void AnalyticShowEvent(const std::string& eventName);
    static void AnalyticClickEvent(const std::string& eventName);
};

}  // namespace game
