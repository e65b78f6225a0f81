/*
 * Plays the backend's part, the player's part and the menu's part around the ChallengeSystem
 * singleton. Assignments come in as files that a refresh reads; counters in TrackedInfos and
 * LevelManager feed the conditions, which move a goal's progress until it is completed and can be
 * redeemed. The tests then follow that state to where it ends up: the unread count on the menu's
 * badge, the line in the list and the keys of the stored save. GetChallenge takes a position in
 * the catalogue, not an id, so 101 is at position 1 and 107 at 7.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/challenges/gui_challenge_list.h"
#include "game/flow/colouring/gui_ar_game.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "tests/game/game_test.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/sync/challenges.h"

namespace game {
namespace {

class ChallengeTest : public support::GameTest {
protected:
    /// As if the backend had listed these, by guid and id.
    void list(std::initializer_list<std::pair<const char*, const char*>> challenges) {
        // Emptied first, so that a list replaces the one before it and does not add to it.
        hub().challenges().delete_challenges(child);
        // The guid picks the file and the id is its whole content. A failed write leaves this
        // helper before the refresh, but does not end the test that called it.
        for (const auto& [guid, id] : challenges)
            ASSERT_TRUE(engine::write_file(hub().paths().get_challenge_path(child, guid), id));
        system().refresh_challenges();
    }

    // Every entry ends in a space, as in "100:e 101:a ", so expected texts need that last space
    // too. No active challenge gives "".
    std::string active() {
        std::string listed;
        for (const Challenge* challenge : system().GetActiveChallenges())
            listed += fmt::format("{}:{} ", challenge->id, challenge->guid);
        return listed;
    }

    void break_block() {
        // Both counters, the level's and the child's total, go up before the system is told,
        // because the conditions read them during that call.
        LevelManager::set_CurrentLevelDestroyed(LevelManager::CurrentLevelDestroyed() + 1);
        ++progress().objectDestroyed;
        system().OnObjectDestroy();
    }

    static ChallengeSystem& system() { return *ChallengeSystem::instance; }
};

TEST_F(ChallengeTest, FollowsTheBackendsListAndLightsTheMenusBadge) {
    open_menu();
    // A save whose slot holds the progress of an assignment that was never closed.
    TrackedInfos::SetFloat("ch_101_progress", 1);
    TrackedInfos::SetBool("ch_101_completed", true);
    // Only the first can be used: "abc" is not a number and 999 is not in the catalogue, which
    // gives the two log entries below.
    list({{"a", "101"}, {"b", "abc"}, {"c", "999"}});
    EXPECT_EQ(active(), "101:a ");
    EXPECT_EQ(system().GetChallenge(1)->progress, 0) << "a new assignment starts afresh";
    EXPECT_EQ(system().GetChallengesCompleted(), 0);
    EXPECT_EQ(support::logged("is not in the catalogue"), 2);
    // Challenge 101 comes twice. The assignment it already has, a, is kept and d is passed over;
    // the active ones come in the order of the catalogue, so 100 is first although it was listed
    // last.
    list({{"a", "101"}, {"d", "101"}, {"e", "100"}});
    EXPECT_EQ(active(), "100:e 101:a ");
    Challenge& reassigned = *system().GetChallenge(1);
    reassigned.progress = 0.5f;
    reassigned.SaveProgress(false);
    list({{"d", "101"}});
    EXPECT_EQ(active(), "101:d ");
    EXPECT_EQ(reassigned.progress, 0) << "another assignment of a challenge starts afresh";
    // One each for a, e and d as they became active. Listing a again in the second round added
    // nothing.
    EXPECT_EQ(system().UnreadChallenges(), 3);
    const engine::Object& badge = *menu().challenge_button->find("Light");
    EXPECT_TRUE(badge.active());
    EXPECT_EQ(badge.get_in_children<engine::ui::Text>(engine::Inactive::include)->text(), "3");
}

TEST_F(ChallengeTest, KeepTheirProgressWhileAnotherChildPlays) {
    list({{"a", "101"}});
    // A reference into the system's own catalogue, so it shows what the login at the end has put
    // there.
    Challenge& mine = *system().GetChallenge(1);
    mine.progress = 0.5f;
    mine.SaveProgress(false);
    progress().NuboSave();
    const int unread = system().UnreadChallenges();
    hub().profiles().log_out_user();
    hub().profiles().create_user("LOCAL_USER_zoe", "", "Zoe", "", false);
    hub().profiles().load_user("LOCAL_USER_zoe");
    // The assignments belong to the child: another one starts with none.
    EXPECT_EQ(active(), "");
    hub().profiles().log_out_user();
    hub().profiles().load_user(child);
    EXPECT_EQ(active(), "101:a ");
    EXPECT_EQ(mine.progress, 0.5f);
    EXPECT_EQ(system().UnreadChallenges(), unread);
}

TEST_F(ChallengeTest, ASaveGainsTheKeysOfEveryGoalThatItLacked) {
    // Builds each key that a save should hold for one kind of goal, five for each goal, such as
    // ch_101_progress.
    const auto keys = [](bool achievement) {
        std::vector<std::string> all;
        for (const Challenge& goal : achievement ? system().GetAllAchievements() : system().GetAllChallenges())
            for (const char* name : {"guid", "completed", "redeemed", "progress", "active"})
                all.push_back(fmt::format("{}_{}_{}", achievement ? "ach" : "ch", goal.id, name));
        return all;
    };
    // A save of a child from before the catalogue's goals, who then logs in again.
    progress().NuboSave();
    nlohmann::json older = nlohmann::json::parse(hub().saves().read_save_game().value_or(""));
    std::vector<std::string> goals = keys(false);
    std::ranges::copy(keys(true), std::back_inserter(goals));
    for (const char* part : {"int_data", "float_data", "string_data"}) {
        nlohmann::json& table = older.at(part);
        nlohmann::json kept_keys = nlohmann::json::array(), kept_values = nlohmann::json::array();
        // A table keeps its keys and values in two parallel arrays, so entry i has to be dropped
        // from or kept in both, or the later values would belong to the wrong keys.
        for (std::size_t i = 0; i < table.at("m_keys").size(); ++i) {
            if (std::ranges::count(goals, table["m_keys"][i].get<std::string>())) continue;
            kept_keys.push_back(table["m_keys"][i]);
            kept_values.push_back(table["m_values"][i]);
        }
        // The table is a reference into the document, so this changes the save itself. The kept
        // entries were gathered apart so that the loop above could go by fixed positions.
        table = {{"m_keys", kept_keys}, {"m_values", kept_values}};
    }
    hub().profiles().log_out_user();
    // The save is exchanged while no one is logged in, so that the login that follows has to start
    // from the stripped one.
    ASSERT_TRUE(hub().saves().store_save_game(child, vexo::Dates::get_now_date(), 0, older.dump(), false));
    hub().profiles().load_user(child);

    progress().NuboSave();
    SerializablePlayerPrefs saved;
    ASSERT_TRUE(saved.read_json(hub().saves().read_save_game().value_or("")));
    for (const bool achievement : {false, true}) {
        // Without this an empty catalogue would pass, since the loop below would check nothing.
        ASSERT_FALSE(keys(achievement).empty());
        for (const std::string& key : keys(achievement)) EXPECT_TRUE(saved.HasKey(key)) << key;
    }
}

TEST_F(ChallengeTest, ALineShowsItsShareAndWhetherItsRewardIsToEarnToTakeOrTaken) {
    // A goal's state and what its line has to show for it: the share as text, and the name of the
    // one badge that is lit.
    struct State {
        float progress;
        bool completed, redeemed;
        const char *share, *shown;
    };
    const auto line = spawn("use: game/menu/challenge_line")->get<GUI_ChallengeLine>();
    for (const auto [progress, completed, redeemed, share, shown] : {State{0, false, false, "0%", "Waiting"},
                                                                     {1 / 3.0f, false, false, "33%", "Waiting"},
                                                                     {1, true, false, "100%", "Ready"},
                                                                     {1, true, true, "100%", "Taken"}}) {
        // A copy, so the states tried here do not end up in the catalogue.
        Challenge goal = *system().GetChallenge(0);
        goal.progress = progress;
        goal.completed = completed;
        goal.redeemed = redeemed;
        line->Setup(goal, 0);
        SCOPED_TRACE(share);
        EXPECT_EQ(line->progressText->text(), share);
        EXPECT_FLOAT_EQ(line->progressSlider->value(), progress);
        EXPECT_EQ(line->newMessage->active(), progress == 0);
        // The names of all lit badges are joined, so a match with a single name also proves that
        // the other two are off.
        std::string badges;
        for (const auto& badge : {line->redeemActive, line->redeemInactive, line->redeemCheck})
            if (badge->active()) badges += badge->name();
        EXPECT_EQ(badges, shown);
        // Only a reward that is earned and not yet taken can be pressed for.
        EXPECT_EQ(line->redeemButton->interactable, completed && !redeemed);
    }
}

TEST_F(ChallengeTest, ColouringAnElementMeetsItsChallengeAndAchievementAndIsSavedAtOnceAsASharingIs) {
    open_menu();
    list({{"a", "107"}});
    progress().envElementIndex = 1;
    // The screen need not be showing for its handlers to be called, so inactive objects are
    // searched too.
    GUI_ARGame& screen = *engine::find_component<GUI_ARGame>(engine::Inactive::include);
    screen.OnCustomized();
    screen.OnShared();
    EXPECT_EQ(engine::read_path("TrackedInfos.sharedElements").as_int(), 1);
    EXPECT_TRUE(system().GetChallenge(7)->completed);
    EXPECT_TRUE(system().GetAchievement(static_cast<int>(Achievements::FIRST_CUSTOMIZE))->completed);
    SerializablePlayerPrefs saved;
    // The test has not asked for a save, so what is read here was stored by OnCustomized and
    // OnShared themselves.
    ASSERT_TRUE(saved.read_json(hub().saves().read_save_game().value_or("")));
    EXPECT_EQ(saved.GetInt("Customized"), 1);
    EXPECT_EQ(saved.GetInt("Shared"), 1);
    EXPECT_TRUE(progress().GetElementFirstCustomized(1));
}

TEST_F(ChallengeTest, MustBeMetWithinOneLevelAndPaysOnce) {
    list({{"a", "100"}});
    const Challenge& smash_three = *system().GetChallenge(0);
    start_level(0, 0);
    break_block();
    levels().CheckLevelCompletion();
    // One broken block is short of the goal, and ending the level drops it: progress does not
    // carry over to the next attempt.
    EXPECT_EQ(smash_three.progress, 0);

    for (int block = 0; block < 3; ++block) break_block();
    EXPECT_TRUE(smash_three.completed);
    EXPECT_TRUE(system().GetAchievement(static_cast<int>(Achievements::FIRST_CHALLENGE))->completed);
    EXPECT_EQ(system().UnreadChallenges(), 2) << "once for coming, once for being met";
    system().SetChallengeRedeemed(0);
    // The second call must change nothing: the unread count falls from 2 to 1 only, and the reward
    // is not added again.
    system().SetChallengeRedeemed(0);
    EXPECT_EQ(system().UnreadChallenges(), 1);

    restart();
    boot();
    // The reward was stored without an explicit save here, and a second payment would show as more
    // than 3.
    EXPECT_EQ(progress().hintCurrency, 3);
    EXPECT_EQ(active(), "");
}

TEST_F(ChallengeTest, EveryGoalTakesExactlyItsNumberOfChecks) {
    for (int goal = 1; goal <= 500; ++goal) {
        // With no conditions set, every call counts as met and moves progress one share of the
        // goal. The shares are floats, so the sum for a goal such as 3 or 7 must not, through
        // rounding, need one call more or one less.
        Challenge counted{.goal = static_cast<float>(goal)};
        // Starts at 1 because the call that ends the loop is not counted inside it.
        int checks = 1;
        while (!counted.EvaluateConditions()) ++checks;
        ASSERT_EQ(checks, goal);
    }
}

TEST_F(ChallengeTest, ACountedConditionHoldsFromTheFirstOneAndAFirstOnlyOnIt) {
    using enum ConditionType;
    TrackedInfos& store = progress();
    // Each row sets one counter to 0, 1 and 2, and its text says when the condition holds: "-++"
    // from the first on, "-+-" at exactly one. FIRST_SHARE gets a setter that does nothing and
    // must stay unmet.
    const std::tuple<ConditionType, std::function<void(int)>, const char*> cases[] = {
        {DESTROY_OBJECT, [&](int n) { store.objectDestroyed = n; }, "-++"},
        {COMPLETE_CHALLENGE, [&](int n) { store.challengesCompleted = n; }, "-++"},
        {COMPLETE_ACHIEVEMENT, [&](int n) { store.achievementsCompleted = n; }, "-++"},
        {LEVEL_DESTROY_OBJECT, [](int n) { LevelManager::set_CurrentLevelDestroyed(n); }, "-++"},
        {FIRST_CUSTOMIZE, [&](int n) { store.customizedElements = n; }, "-+-"},
        {FIRST_CHALLENGE, [&](int n) { store.challengesCompleted = n; }, "-+-"},
        {FIRST_SHARE, [](int) {}, "---"},
    };
    for (const auto& [type, count, expected] : cases) {
        const ChallengeCondition condition{type};
        std::string seen;
        for (const int n : {0, 1, 2}) {
            count(n);
            seen += condition.holds() ? '+' : '-';
        }
        EXPECT_EQ(seen, expected) << static_cast<int>(type);
    }
}

TEST_F(ChallengeTest, AWinCountsTowardsTheAchievementsOfWins) {
    // The enum is used as a position in the catalogue, so both must have the same length.
    ASSERT_EQ(system().TotalAchievements(), static_cast<int>(Achievements::COUNT));
    for (int win = 0; win < 3; ++win) {
        start_level(0, 0);
        levels().CheckLevelCompletion();
    }
    const auto share = [](Achievements which) { return system().GetAchievement(static_cast<int>(which))->progress; };
    // One step of five, although the same level was won three times.
    EXPECT_FLOAT_EQ(share(Achievements::SAVIOR_0), 0.2f) << "only the first win of a level is new";
    EXPECT_EQ(share(Achievements::SPRINTER_0), 1);
    EXPECT_EQ(share(Achievements::BOMBERMAN_0), 0);
    EXPECT_EQ(system().UnreadAchievements(), 4);
    menu().LoadAreaSelection(false);
    const engine::Object& badge = *menu().challenge_button->find("Light");
    EXPECT_TRUE(badge.active()) << "the menu counts them when it comes back";
    EXPECT_EQ(badge.get_in_children<engine::ui::Text>(engine::Inactive::include)->text(), "4");
}

}  // namespace
}  // namespace game
