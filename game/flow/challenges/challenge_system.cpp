/*
 * Owns both catalogues and keeps the challenges in step with those the backend lists.
 * refresh_challenges drops active entries that are no longer listed, activates new ones and
 * rebuilds activeChallenges, which points into challenges. Game events such as OnLevelComplete run
 * the related achievements, then the active challenges, through advance, which evaluates and saves
 * them. SetChallengeRedeemed pays a reward, remembers its guid as paid and reports it to the
 * backend. on_create must run before anything is loaded or saved, because the save keys contain
 * the ids it hands out.
 */
#include "game/flow/challenges/challenge_system.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/describe.h"
#include "game/flow/challenges/gui_challenge_list.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/sync/challenges.h"

namespace game {
namespace {

/// The backend lists a challenge until its completion arrives, which it may never do. So the save game remembers what
/// was paid.
std::string paid_key(const std::string& guid) { return "ch_paid_" + guid; }

// Gives null for an index outside the catalogue, so a failed lookup can be passed straight in. The
// pointer is good until the vector is resized.
Challenge* entry(std::vector<Challenge>& catalogue, int index) {
    return index >= 0 && index < std::ssize(catalogue) ? &catalogue[index] : nullptr;
}

/// 0, which no challenge has, for a text that is not just a number.
int parse_id(std::string_view text) {
    // For a blank text the search gives npos, which min turns into the full length, as
    // remove_prefix may not go beyond it.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    // When nothing is left, npos + 1 wraps to 0 and the text stays empty.
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    int id = 0;
    const char* end = text.data() + text.size();
    // "101" gives 101. "10a" stops before the end and gives 0, and "-5" is raised to 0. A number
    // too large for int also gives 0, because from_chars then leaves id untouched.
    return std::from_chars(text.data(), end, id).ptr == end ? std::max(id, 0) : 0;
}

/// A count of the save game, bounded so that adding to it, or adding two, stays in range.
int unread(const std::string& key) { return std::clamp(TrackedInfos::GetInt(key), 0, 1'000'000'000); }

/// Checks one entry, and says whether that completed it.
bool advance(Challenge& goal, bool isAchievement, int position) {
    const bool completed = goal.EvaluateConditions();
    // The sum of the steps may lie slightly off 1, so a completed entry is set to exactly 1 before
    // it is saved.
    if (completed) goal.progress = 1;
    // "failed" means no more than not completed yet; the same check may have added a step.
    engine::log_info("{} {} {}!", isAchievement ? "Achievement" : "Challenge", position,
                     completed ? "complete" : "failed");
    goal.SaveProgress(isAchievement);
    return completed;
}

}  // namespace

void ChallengeSystem::describe(engine::Describe<ChallengeSystem>& type) {
    type.extends<AchievementSystemCore>();
    type.field("challenges", &ChallengeSystem::challenges);
    type.field("achivs", &ChallengeSystem::achivs);
    type.property("UnreadChallenges", &ChallengeSystem::UnreadChallenges);
    type.property("UnreadAchievements", &ChallengeSystem::UnreadAchievements);
    type.property("active_count", [](const ChallengeSystem& system) { return system.activeChallenges.size(); });
    type.method("CheckAchievements", &ChallengeSystem::CheckAchievements);
    type.method("OnShare", &ChallengeSystem::OnShare);
}
ENGINE_TYPE(ChallengeSystem);

void ChallengeSystem::on_create() {
    AchievementSystemCore::on_create();
    if (!instance) instance = this;
    engine::make_persistent(object());
    // Position 3 becomes first_challenge_id + 3 here, while an achievement in position 3 is simply
    // 3. Since save keys are built from these ids, reordering a catalogue would give its entries
    // each other's saved state.
    for (int i = 0; i < std::ssize(challenges); ++i) challenges[i].id = first_challenge_id + i;
    for (int i = 0; i < std::ssize(achivs); ++i) achivs[i].id = i;
}

int ChallengeSystem::CompletedAchievements() const { return TrackedInfos::instance->achievementsCompleted; }

ChallengeSystem::Achievement_Text_Data ChallengeSystem::GetAchievementFromId(int id) const {
    const auto found = std::ranges::find(challenges, id, &Challenge::id);
    if (found == challenges.end()) return {};
    return {found->title, found->description};
}

int ChallengeSystem::UnreadChallenges() const { return unread("UnreadChallenges"); }

void ChallengeSystem::set_UnreadChallenges(int count) {
    TrackedInfos::SetInt("UnreadChallenges", unreadChallenges = count);
}

int ChallengeSystem::UnreadAchievements() const { return unread("UnreadAchievements"); }

void ChallengeSystem::set_UnreadAchievements(int count) {
    TrackedInfos::SetInt("UnreadAchievements", unreadAchievements = count);
}

// Resets the stored state and the unread counts. The entries in memory keep their values until
// RetrieveFromNubo loads them again.
void ChallengeSystem::InitSystem() {
    for (const Challenge& challenge : challenges) challenge.InitChallenge(false);
    for (const Challenge& achievement : achivs) achievement.InitChallenge(true);
    set_UnreadChallenges(0);
    set_UnreadAchievements(0);
}

void ChallengeSystem::RetrieveFromNubo() {
    refresh_challenges();
    RetrieveAchievements();
}

void ChallengeSystem::RetrieveAchievements() {
    for (Challenge& achievement : achivs) achievement.LoadProgress(true);
}

Challenge* ChallengeSystem::GetChallenge(int index) { return entry(challenges, index); }

Challenge* ChallengeSystem::GetAchievement(int index) { return entry(achivs, index); }

int ChallengeSystem::GetChallengesCompleted() const {
    // Counts the challenges whose reward is still to be collected, whereas
    // GetAchievementsCompleted counts finished achievements whether redeemed or not.
    return static_cast<int>(
        std::ranges::count_if(challenges, [](const Challenge& c) { return c.completed && !c.redeemed; }));
}

int ChallengeSystem::GetAchievementsCompleted() const {
    return static_cast<int>(std::ranges::count_if(achivs, &Challenge::completed));
}

// Turns the backend's parallel lists into catalogue positions, so ids must be at least as long as
// guids. An item is left out if its id is unknown, its guid has been paid, or its challenge is
// already in the result; of two guids for one challenge, the first wins.
std::vector<ChallengeSystem::Assignment> ChallengeSystem::assignments() {
    const auto [guids, ids] = vexo::Challenges::instance().get_all_challenges();
    std::vector<Assignment> listed;
    for (std::size_t i = 0; i < guids.size(); ++i) {
        const int index = GetChallengeIndex(parse_id(ids[i]));
        if (!GetChallenge(index)) {
            engine::log_warning("Challenge {} is skipped: \"{}\" is not in the catalogue", guids[i], ids[i]);
        } else if (!TrackedInfos::GetBool(paid_key(guids[i])) &&
                   std::ranges::count(listed, index, &Assignment::index) == 0) {
            listed.push_back({index, guids[i]});
        }
    }
    return listed;
}

void ChallengeSystem::refresh_challenges() {
    if (challenges.empty()) return;
    const std::vector<Assignment> listed = assignments();
    // Dropping comes before adding: a challenge whose old guid has gone but which is listed under
    // a new one is deactivated here, then activated with a clean state by the next loop.
    for (Challenge& challenge : challenges) {
        challenge.LoadProgress(false);
        if (!challenge.active || std::ranges::count(listed, challenge.guid, &Assignment::guid) > 0) continue;
        engine::log_info("Challenge removed: {}", challenge.guid);
        challenge.Deactivate();
    }
    for (const auto& [index, guid] : listed) {
        // An active entry is left as it is, because activating it again would reset its stored
        // progress.
        if (challenges[index].active) {
            engine::log_info("Challenge in Nubo active yet: {}", guid);
        } else {
            engine::log_info("New Challenge {}: {}", challenges[index].id, guid);
            ActivateChallenge(index, guid);
        }
    }

    // These are pointers into challenges, so that vector must not be resized while they are in
    // use.
    activeChallenges.clear();
    for (Challenge& challenge : challenges) {
        // A second load is needed because Activate and Deactivate reset the stored progress and
        // flags but not all of the members.
        challenge.LoadProgress(false);
        if (challenge.active) activeChallenges.push_back(&challenge);
    }
    // The state is complete by now; what follows just redraws the menus.
    if (!GameManager::IsInMenus()) return;
    if (GUI_ChallengeList::instance) GUI_ChallengeList::instance->Init();
    if (Levels_Menu::instance) Levels_Menu::instance->RefreshNotificationsNumber();
}

void ChallengeSystem::ActivateChallenge(int index, std::string guid) {
    // at throws for a bad index, where GetChallenge would give null. refresh_challenges passes
    // positions that assignments has already checked.
    challenges.at(index).Activate(std::move(guid));
    set_UnreadChallenges(UnreadChallenges() + 1);
}

void ChallengeSystem::DeactivateChallenge(int index) {
    Challenge* challenge = GetChallenge(index);
    // A bad index gives null, which the list never holds, so nothing is erased and the method
    // returns before using the pointer. The same return covers a challenge that is not active.
    if (std::erase(activeChallenges, challenge) == 0) return;
    engine::log_info("Challenge deactivated: {} - {}", challenge->title, challenge->id);
    challenge->Deactivate();
}

void ChallengeSystem::SetChallengeRedeemed(int index) {
    Challenge* challenge = GetChallenge(index);
    if (!challenge || !challenge->active || challenge->redeemed) return;
    challenge->Redeem();
    // Must come before DeactivateChallenge, which clears the guid that this key and the report to
    // the backend need. From here on assignments leaves this guid out, even if the backend still
    // lists it.
    TrackedInfos::SetBool(paid_key(challenge->guid), true);
    set_UnreadChallenges(std::max(UnreadChallenges() - 1, 0));
    vexo::Challenges::instance().mark_challenge_completion(challenge->guid);
    DeactivateChallenge(index);
    TrackedInfos::instance->NuboSave();
    if (GUI_ChallengeList::instance) GUI_ChallengeList::instance->Init();
}

void ChallengeSystem::ResetChallengesProgress() {
    for (Challenge* challenge : activeChallenges) {
        // Completed challenges are passed over, so a reward waiting to be collected is not lost.
        if (challenge->completed) continue;
        challenge->progress = 0;
        challenge->redeemed = false;
        challenge->SaveProgress(false);
    }
}

void ChallengeSystem::OnLevelComplete() {
    using enum Achievements;
    check({FIRST_SUCCESS, FIRST_PERFECT, SAVIOR_0, SAVIOR_1, SAVIOR_2, PERFECTIONIST_0, PERFECTIONIST_1,
           PERFECTIONIST_2, COWBOY_0, COWBOY_1, COWBOY_2, SPRINTER_0, SPRINTER_1, SPRINTER_2});
    CheckChallenges();
}

void ChallengeSystem::OnObjectDestroy() {
    using enum Achievements;
    check({BOMBERMAN_0, BOMBERMAN_1, BOMBERMAN_2});
    CheckChallenges();
}

void ChallengeSystem::OnCustomize() {
    using enum Achievements;
    check({FIRST_CUSTOMIZE, NATURALIST_0, NATURALIST_1, NATURALIST_2});
    CheckChallenges();
}

void ChallengeSystem::OnChallengeComplete() {
    using enum Achievements;
    // Checks achievements alone: CheckChallenges calls this from inside its loop, and calling it
    // back would start that loop again.
    check({FIRST_CHALLENGE, CHALLENGER_0, CHALLENGER_1, CHALLENGER_2});
}

void ChallengeSystem::CheckAchievements() {
    // Each pass counts as a real check, so an open achievement whose conditions hold takes a step
    // every time this is called.
    for (int index = 0; index < TotalAchievements(); ++index) CheckAchievement(index);
}

void ChallengeSystem::check(std::initializer_list<Achievements> which) {
    // The enum value serves directly as a position in achivs, so the two orders must agree.
    for (const Achievements achievement : which) CheckAchievement(static_cast<int>(achievement));
}

void ChallengeSystem::CheckAchievement(int index) {
    Challenge& achievement = achivs.at(index);
    // A completed achievement is not checked again: it would report completion once more and raise
    // both counts below a second time.
    if (achievement.completed || !advance(achievement, true, index)) return;
    set_UnreadAchievements(UnreadAchievements() + 1);
    ++TrackedInfos::instance->achievementsCompleted;
}

void ChallengeSystem::CheckChallenges() {
    for (int position = 0; position < std::ssize(activeChallenges); ++position) {
        // position is a place in activeChallenges, not in the catalogue, and is used beyond this
        // lookup just for the log.
        Challenge& challenge = *activeChallenges[position];
        if (challenge.completed || !advance(challenge, false, position)) continue;
        set_UnreadChallenges(UnreadChallenges() + 1);
        // Raised before OnChallengeComplete, whose achievements may test this count: a
        // FIRST_CHALLENGE condition has to read 1 after the first completion.
        ++TrackedInfos::instance->challengesCompleted;
        OnChallengeComplete();
    }
}

}  // namespace game
