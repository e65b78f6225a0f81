/*
 * Shows the active challenges and lets the player redeem the finished ones. Init matches the
 * number of lines to the number of active challenges and then fills each line by its position. A
 * press on a line's button goes through redeemAction to RedeemReward, which hands the challenge's
 * index to ChallengeSystem.
 */
#include "game/flow/challenges/gui_challenge_list.h"

#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/flow/challenges/challenge_system.h"

namespace game {

void GUI_ChallengeLine::describe(engine::Describe<GUI_ChallengeLine>& type) {
    type.extends<GoalLine>();
    type.field("newMessage", &GUI_ChallengeLine::newMessage);
    type.field("redeemButton", &GUI_ChallengeLine::redeemButton);
    type.field("redeemActive", &GUI_ChallengeLine::redeemActive);
    type.field("redeemInactive", &GUI_ChallengeLine::redeemInactive);
    type.field("redeemCheck", &GUI_ChallengeLine::redeemCheck);
}
ENGINE_TYPE(GUI_ChallengeLine);

void GUI_ChallengeLine::Setup(const Challenge& challenge, int) {
    show(challenge);
    newMessage->set_active(challenge.progress == 0);
    RedeemSetup(challenge);
}

// Completed and redeemed together choose what is seen: neither gives the inactive badge, completed
// alone gives the active badge and a button that works, and both give the check mark.
void GUI_ChallengeLine::RedeemSetup(const Challenge& challenge) {
    redeemButton->interactable = challenge.completed && !challenge.redeemed;
    redeemActive->set_active(challenge.completed && !challenge.redeemed);
    redeemInactive->set_active(!challenge.completed && !challenge.redeemed);
    redeemCheck->set_active(challenge.completed && challenge.redeemed);
    // At most one of the two badges is active here, so the search for the text has to include
    // inactive objects.
    for (const auto& badge : {redeemActive, redeemInactive}) {
        badge->get_in_children<engine::ui::Text>(engine::Inactive::include)->set_text(std::to_string(challenge.reward));
    }
    // Lines are filled again and again. Without this removal each Setup would add one more
    // listener, and a single press would redeem several times.
    redeemButton->on_click.remove(*this);
    // The index is worked out now and kept by value, so the listener holds no reference to the
    // challenge. An id of 103 gives index 3.
    redeemButton->on_click.add(*this, [this, index = ChallengeSystem::GetChallengeIndex(challenge.id)] {
        if (redeemAction) redeemAction(index);
    });
}

void GUI_ChallengeList::describe(engine::Describe<GUI_ChallengeList>& type) {
    type.field("challengeLineTemplate", &GUI_ChallengeList::challengeLineTemplate);
    type.field("listContent", &GUI_ChallengeList::listContent);
}
ENGINE_TYPE(GUI_ChallengeList);

void GUI_ChallengeList::on_loaded() {
    if (!instance) instance = this;
}

void GUI_ChallengeList::Init() {
    // The list is refreshed every few seconds. Its lines are kept, so that a press on one still becomes a click.
    const auto& active = ChallengeSystem::instance->GetActiveChallenges();
    while (listContent->child_count() > std::ssize(active)) engine::destroy_now(listContent->child(0));
    while (listContent->child_count() < std::ssize(active))
        engine::instantiate(challengeLineTemplate, {.parent = listContent});
    // A line can come to show a different challenge than before, so even the kept lines are set up
    // again.
    for (int i = 0; i < std::ssize(active); ++i) {
        const auto line = listContent->child(i).get<GUI_ChallengeLine>();
        line->redeemAction = RedeemReward;
        line->Setup(*active[i], i);
    }
}

void GUI_ChallengeList::RedeemReward(int index) { ChallengeSystem::instance->SetChallengeRedeemed(index); }

}  // namespace game
