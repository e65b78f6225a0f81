/*
 * Switches between the two tabs and clears the unread count of the one that is opened. Enabling
 * the panel goes through AchievementTab, so it opens there whichever tab was showing before. Both
 * tabs go through show, which keeps guiType and the active list in step.
 */
#include "game/flow/challenges/gui_main_challenge.h"

#include "engine/scene/describe.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/menu/levels_menu.h"

namespace game {

void GUI_MainChallenge::describe(engine::Describe<GUI_MainChallenge>& type) {
    type.field("challengeList", &GUI_MainChallenge::challengeList);
    type.field("achievementList", &GUI_MainChallenge::achievementList);
    type.property("GetGUIType", &GUI_MainChallenge::GetGUIType);
    type.method("AchievementTab", &GUI_MainChallenge::AchievementTab);
    type.method("ChallengeTab", &GUI_MainChallenge::ChallengeTab);
    type.method("Close", &GUI_MainChallenge::Close);
}
ENGINE_TYPE(GUI_MainChallenge);

void GUI_MainChallenge::on_loaded() {
    if (!instance) instance = this;
}

void GUI_MainChallenge::AchievementTab() {
    show(GUI_Type::ACHIEVEMENTS);
    ChallengeSystem::instance->set_UnreadAchievements(0);
}

void GUI_MainChallenge::ChallengeTab() {
    // Returns before anything changes: the present tab stays, and so does the unread count.
    if (ChallengeSystem::instance->GetActiveChallenges().empty()) return;
    show(GUI_Type::CHALLENGES);
    ChallengeSystem::instance->set_UnreadChallenges(0);
}

void GUI_MainChallenge::show(GUI_Type tab) {
    guiType = tab;
    challengeList->set_active(tab == GUI_Type::CHALLENGES);
    achievementList->set_active(tab == GUI_Type::ACHIEVEMENTS);
}

void GUI_MainChallenge::Close() {
    Levels_Menu::PlayAnimTransition("PopupChallengeOut");
    // Opening a tab may have set its unread count to zero, so the menu's notifications are brought
    // up to date on leaving.
    Levels_Menu::UpdateNotificationsUI();
}

}  // namespace game
