/*
 * Holds the rules of a single catalogue entry: its conditions are tested against TrackedInfos and
 * LevelManager, successes add up to progress, and the state is kept in the save game.
 * EvaluateConditions changes memory alone, so its caller must call SaveProgress for the result to
 * last. Activate, Deactivate and Redeem write to the keys of challenges, not to those of
 * achievements.
 */
#include "game/flow/challenges/challenge.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/localization/localization.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void ChallengeCondition::describe(engine::Describe<ChallengeCondition>& record) {
    record.field("type", &ChallengeCondition::type);
    record.field("condParam", &ChallengeCondition::condParam);
}

void Challenge::describe(engine::Describe<Challenge>& type) {
    type.property("id", &Challenge::id);
    type.field("title", &Challenge::title);
    type.field("genericDescription", &Challenge::genericDescription);
    type.field("description", &Challenge::description);
    type.field("icon", &Challenge::icon);
    type.field("reward", &Challenge::reward);
    type.field("goal", &Challenge::goal);
    type.field("conditions", &Challenge::conditions);
    type.property("progress", &Challenge::progress);
    type.property("completed", &Challenge::completed);
    type.property("redeemed", &Challenge::redeemed);
    type.property("active", &Challenge::active);
    type.property("guid", &Challenge::guid);
}

// Reads the counters as they are at the time of the call, so they must be updated before the
// check. The two tests for exactly 1 stop holding once their count reaches 2.
bool ChallengeCondition::holds() const {
    using enum ConditionType;
    const TrackedInfos& store = *TrackedInfos::instance;
    const int level = store.levelIndex;
    switch (type) {
    case FIRST_COMPLETE: return store.GetLevelFirstComplete(level);
    case FIRST_TIME_SCORE: return store.HasLevelNewScore(level);
    case FIRST_CUSTOMIZE: return store.customizedElements == 1;
    case FIRST_CHALLENGE: return store.challengesCompleted == 1;
    // condParam counts levels from 1 and the store from 0, so 3 reads the best score of index 2. A
    // value below 1 falls back to the current level.
    case COMPLETE_LEVEL: return store.GetLevelBestScore(condParam >= 1 ? static_cast<int>(condParam) - 1 : level) > 0;
    case STARS: return condParam <= static_cast<float>(store.GetLevelBestScore(level));
    case NO_MISS: return store.GetLevelNoMiss(level);
    case CUSTOMIZE_ELEMENT: return store.GetElementFirstCustomized(store.envElementIndex);
    // With a condParam of 30 this holds up to and including 30 on the current level's clock; with
    // 0 the clock is not read at all.
    case SPRINT: return condParam == 0 ? store.GetLevelSprint(level) : LevelManager::CurrentLevelTime() <= condParam;
    case DESTROY_OBJECT: return store.objectDestroyed > 0;
    case COMPLETE_CHALLENGE: return store.challengesCompleted > 0;
    case COMPLETE_ACHIEVEMENT: return store.achievementsCompleted > 0;
    case BALLS: return condParam >= static_cast<float>(store.GetLevelFired());
    case LEVEL_DESTROY_OBJECT: return LevelManager::CurrentLevelDestroyed() > 0;
    // Both end at the false below, so an entry with either condition gains no progress from
    // EvaluateConditions.
    case FIRST_SHARE:
    case SHARE_ELEMENT: break;
    }
    return false;
}

bool Challenge::EvaluateConditions() {
    engine::log_info("EvaluateConditions() - {}", title);
    // The conditions must all hold in the same check. An empty list passes, so an entry without
    // conditions takes a step each time.
    if (std::ranges::all_of(conditions, &ChallengeCondition::holds)) {
        // A goal of 4 gives steps of 0.25. A goal of 0 or less gives a step of 1, which avoids the
        // division and completes at the first success.
        const float step = goal > 0 ? 1 / goal : 1;
        // With a goal of 3 the threshold below is 1 - 1/6, about 0.83: two steps reach 0.67 and
        // fall short, and the third passes even if rounding leaves the sum under 1.
        progress += step;
        // The steps are rounded, and may add up to just under 1.
        if (progress > 1 - step / 2) completed = true;
    }
    engine::log_info("tot progress - {}", progress);
    // Once set, this stays true even when the conditions fail, so callers must skip completed
    // entries to avoid counting them twice.
    return completed;
}

std::string Challenge::key(bool isAchievement, std::string_view name) const {
    // The prefix separates the two catalogues: the progress of challenge 100 is stored under
    // "ch_100_progress", that of achievement 0 under "ach_0_progress".
    return fmt::format("{}_{}_{}", isAchievement ? "ach" : "ch", id, name);
}

void Challenge::InitChallenge(bool isAchievement) const {
    TrackedInfos::SetString(key(isAchievement, "guid"), "");
    TrackedInfos::SetFloat(key(isAchievement, "progress"), 0);
    for (const char* flag : {"completed", "redeemed", "active"}) TrackedInfos::SetBool(key(isAchievement, flag), false);
}

void Challenge::LoadProgress(bool isAchievement) {
    guid = TrackedInfos::GetString(key(isAchievement, "guid"));
    completed = TrackedInfos::GetBool(key(isAchievement, "completed"));
    redeemed = TrackedInfos::GetBool(key(isAchievement, "redeemed"));
    // A completed entry always loads as full; otherwise a stored value outside 0 to 1 is pulled
    // into range.
    progress = completed ? 1 : engine::clamp01(TrackedInfos::GetFloat(key(isAchievement, "progress")));
    active = TrackedInfos::GetBool(key(isAchievement, "active"));
    SaveProgress(isAchievement);  // Gives the save game the keys that it lacked.
}

void Challenge::SaveProgress(bool isAchievement) const {
    TrackedInfos::SetString(key(isAchievement, "guid"), guid);
    TrackedInfos::SetBool(key(isAchievement, "completed"), completed);
    TrackedInfos::SetBool(key(isAchievement, "redeemed"), redeemed);
    TrackedInfos::SetFloat(key(isAchievement, "progress"), progress);
    TrackedInfos::SetBool(key(isAchievement, "active"), active);
}

void Challenge::Activate(std::string new_guid) {
    // Wipes what an earlier assignment stored. The members progress, completed and redeemed keep
    // their old values until LoadProgress reads the cleared ones back.
    InitChallenge(false);
    guid = std::move(new_guid);
    active = true;
    TrackedInfos::SetString(key(false, "guid"), guid);
    TrackedInfos::SetBool(key(false, "active"), true);
}

void Challenge::Deactivate() {
    InitChallenge(false);
    guid.clear();
    active = false;
}

// Pays on every call without looking at redeemed, so the caller must rule out a second one, as
// ChallengeSystem::SetChallengeRedeemed does.
void Challenge::Redeem() {
    redeemed = true;
    TrackedInfos::instance->IncreaseHintCurrency(reward);
    TrackedInfos::SetBool(key(false, "redeemed"), true);
    const std::string body = Localization::getTranslation("$_._0184$You've gained ");
    NotificationSystem::RequestNotification(Localization::getTranslation("$_._0183$REWARD"),
                                            fill_placeholder(body, std::to_string(reward)));
    NotificationSystem::StartNotifications();
}

}  // namespace game
