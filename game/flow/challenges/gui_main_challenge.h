#pragma once

#include "engine/scene/component.h"

namespace game {

/// The panel with a tab for the achievements, on which it opens, and one for the challenges.
class GUI_MainChallenge : public engine::Component {
public:
    enum class GUI_Type { CHALLENGES, ACHIEVEMENTS };

    static inline engine::Ref<GUI_MainChallenge> instance;  ///< The first one loaded.

    engine::Ref<engine::Object> challengeList, achievementList;

    static void describe(engine::Describe<GUI_MainChallenge>& type);

    GUI_Type GetGUIType() const { return guiType; }
    /// Each marks what is on its tab as read.
    void AchievementTab();
    /// Nothing while no challenge is active.
    void ChallengeTab();
    void Close();

private:
    void on_loaded() override;
    void on_enable() override { AchievementTab(); }
    void show(GUI_Type tab);

    GUI_Type guiType = GUI_Type::ACHIEVEMENTS;
};

}  // namespace game
