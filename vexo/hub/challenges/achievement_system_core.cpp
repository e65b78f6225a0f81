/*
 * Matches the challenges that are active on this device against the list that Challenges returns,
 * and counts what is new or finished. refresh_challenges loads the stored state, strikes off the
 * active challenges whose guid is still listed, activates the new ones and deactivates what is
 * left over. Activation and deactivation look the achievement up by uid and leave the stored state
 * to the Achievement itself. on_refreshed_challenges fires after such a change and after a
 * completion.
 */
#include "vexo/hub/challenges/achievement_system_core.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

int AchievementSystemCore::CompletedAchievements() const {
    return std::ranges::count_if(achievements, [](const auto& a) { return !a->isChallange && a->isCompleted(); });
}

int AchievementSystemCore::TotalAchievements() const {
    return std::ranges::count(achievements, false, &Achievement::isChallange);
}

int AchievementSystemCore::CompletedChallenges() const {
    return std::ranges::count_if(achievements, [](const auto& a) { return a->isChallange && a->isCompleted(); });
}

int AchievementSystemCore::TotalChallenges() const {
    return std::ranges::count(achievements, true, &Achievement::isChallange);
}

AchievementSystemCore::Achievement_Text_Data AchievementSystemCore::GetAchievementFromId(int id) const {
    Achievement_Text_Data texts;
    for (const auto& achievement : achievements) {
        // The loop runs on after a match, so the last entry with this uid wins, whereas find
        // returns the first.
        if (achievement->uid == id) texts = {achievement->Name, achievement->Description};
    }
    return texts;
}

// With a and b active and b and c listed, b is left alone, c is activated and a is deactivated.
void AchievementSystemCore::refresh_challenges() {
    std::vector<Achievement*> unassigned = load_active_challenges();
    const auto [guids, contents] = Challenges::instance().get_all_challenges();
    bool changed = false;

    for (std::size_t i = 0; i < guids.size(); ++i) {
        // A match by guid is the same assignment, still running. Activating it again would wipe
        // its progress.
        if (std::erase_if(unassigned, [&](const Achievement* active) { return active->guid == guids[i]; }) > 0)
            continue;
        engine::log_info("New Challenge {}", contents[i]);
        // The content is the achievement's uid in decimal. Text that does not parse ends in the
        // same branch as an unknown uid.
        const auto id = parse_decimal(contents[i]);
        if (id && OnChallangeActivate(*id, guids[i])) {
            // It may have been active under an earlier assignment.
            std::erase(unassigned, find(*id));
            changed = true;
        } else {
            engine::log_info("didn't found challenge");
        }
    }
    for (const Achievement* challenge : unassigned) {
        // Finished but not yet redeemed: it stays although it is no longer listed, because
        // Deactivate would erase the completed flag.
        if (challenge->isCompleted() && !challenge->isRedeemed()) continue;
        engine::log_info("Deactivate {}", challenge->uid);
        changed |= OnChallangeDeactivate(challenge->uid);
    }

    if (!changed) return;
    engine::log_info("challenges changed");
    on_refreshed_challenges();
}

std::vector<Achievement*> AchievementSystemCore::load_active_challenges() const {
    std::vector<Achievement*> active;
    for (const auto& achievement : achievements) {
        // isActive starts out true, so a challenge must read its stored value before the test
        // below. One that was never stored loads as false.
        if (achievement->isChallange) achievement->LoadIsActive();
        if (!achievement->isActive) continue;
        // Runs on every refresh, also for achievements that are already set up, so an override
        // must expect repeated calls with no DisposeListeners in between.
        achievement->SetupListeners();
        if (achievement->isChallange) active.push_back(achievement.get());
    }
    return active;
}

void AchievementSystemCore::OnAchievementComplete(Achievement& achievement) {
    if (achievement.isChallange) {
        ++unread_challenges_completed;
        Challenges::instance().mark_challenge_completion(achievement.guid);
    } else {
        ++unread_achievements;
    }
    AchievementComplete(achievement);
    on_refreshed_challenges();
}

void AchievementSystemCore::OnUserSelected() {
    // Cleared before the refresh, which adds one to unread_challenges for each challenge it
    // activates.
    unread_achievements = 0;
    unread_challenges = 0;
    refresh_challenges();
}

bool AchievementSystemCore::OnChallangeActivate(int id, const std::string& guid) {
    Achievement* achievement = find(id);
    if (!achievement) return false;
    achievement->Activate(guid);
    ++unread_challenges;
    return true;
}

bool AchievementSystemCore::OnChallangeDeactivate(int id) {
    Achievement* achievement = find(id);
    if (achievement) achievement->Deactivate();
    return achievement != nullptr;
}

Achievement* AchievementSystemCore::find(int id) const {
    const auto found = std::ranges::find(achievements, id, &Achievement::uid);
    return found == achievements.end() ? nullptr : found->get();
}

void AchievementSystemCore::describe(engine::Describe<AchievementSystemCore>& type) {
    type.field("on_refreshed_challenges", &AchievementSystemCore::on_refreshed_challenges);
    type.property("unread_challenges", &AchievementSystemCore::unread_challenges);
    type.property("unread_challenges_completed", &AchievementSystemCore::unread_challenges_completed);
    type.property("unread_achievements", &AchievementSystemCore::unread_achievements);
    type.property("CompletedAchievements", &AchievementSystemCore::CompletedAchievements);
    type.property("TotalAchievements", &AchievementSystemCore::TotalAchievements);
    type.method("OnUserSelected", &AchievementSystemCore::OnUserSelected);
    type.method("refresh_challenges", &AchievementSystemCore::refresh_challenges);
}
ENGINE_TYPE(AchievementSystemCore);

}  // namespace vexo
