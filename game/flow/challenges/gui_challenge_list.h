#pragma once

// Holds GUI_ChallengeLine and GUI_ChallengeList.

#include <functional>

#include "engine/scene/template.h"
#include "game/flow/challenges/goal_line.h"

namespace engine::ui {
class Button;
}

namespace game {

class GUI_ChallengeLine : public GoalLine {
public:
    engine::Ref<engine::Object> newMessage;  ///< Shown until there is some progress.
    engine::Ref<engine::ui::Button> redeemButton;
    /// The reward: ready to take, still to be earned, and taken. The first two hold a text for the amount.
    engine::Ref<engine::Object> redeemActive, redeemInactive, redeemCheck;
    std::function<void(int)> redeemAction;  ///< With the challenge's position in the catalogue.

    static void describe(engine::Describe<GUI_ChallengeLine>& type);

    /// The index is not consulted.
    void Setup(const Challenge& challenge, int index);

private:
    void RedeemSetup(const Challenge& challenge);
};

/// Lists the active challenges anew whenever it is enabled.
class GUI_ChallengeList : public engine::Component {
public:
    static inline engine::Ref<GUI_ChallengeList> instance;  ///< The first one loaded.

    engine::Template challengeLineTemplate;
    engine::Ref<engine::Object> listContent;

    static void describe(engine::Describe<GUI_ChallengeList>& type);

    void Init();
    static void RedeemReward(int index);

private:
    void on_loaded() override;
    void on_enable() override { Init(); }
};

}  // namespace game
