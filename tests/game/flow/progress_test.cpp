/*
 * Checks what a player's progress and settings become on their way through a save game. Values are
 * set through the store that progress() returns or the static calls of TrackedInfos, written by
 * NuboSave(), and read back after a restart or a new log-in. Other tests store handmade JSON and
 * log in with it, to see values clamped or the whole save refused. Since the store outlives a
 * log-out, tests also check that one child's values do not reach the next.
 */
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/preferences.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/localization/localization.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "tests/game/game_test.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"

namespace game {
namespace {

class ProgressTest : public support::GameTest {
protected:
    // Logs in with the given text as the child's save. It is stored while nobody is logged in, and
    // load_user() then reads it, so expectations can follow directly. Its date lies far after any
    // save made while the test runs. Repeated calls use the same date, and tests that loop rely on
    // the latest text being the one loaded.
    void log_in_with(const std::string& save) {
        hub().profiles().log_out_user();
        hub().saves().store_save_game(child, "2099-01-01_00-00-00-00", 0, save, false);
        hub().profiles().load_user(child);
    }
};

TEST_F(ProgressTest, ComesBackAfterARestartWithTheSettings) {
    progress().envIndex = 1;
    progress().SetLevelBestScore(3, 2);
    EXPECT_TRUE(progress().HasLevelNewScore(3));
    // This call takes the level's number in the whole game, 1 * 10 + 3 = 13, while the score calls
    // take 3 and add envIndex themselves. Once the flag is cleared, neither an equal score of 2
    // nor a lower one of 1 may set it again.
    progress().SetLevelHasNewScore(13, false);
    progress().SetLevelBestScore(3, 2);
    progress().SetLevelBestScore(3, 1);
    EXPECT_FALSE(progress().HasLevelNewScore(3)) << "only a higher score is new";
    progress().gameDifficulty = GameDifficulty::Hard;
    progress().SetLevelBestScore(3, 3);
    progress().IncreaseHintCurrency(3);
    // Taking 5 from 3 stops at 0, which is the count expected after the restart.
    progress().DecreaseHintCurrency(5);
    hub().settings().enable_music(false);
    hub().settings().set_handed(vexo::Nubo::Handed::LEFT);
    Localization::setLanguage("de");
    progress().NuboSave();

    restart();
    boot();
    EXPECT_EQ(progress().levelsBestScore[13], 2);
    EXPECT_EQ(progress().hardLevelsBestScore[13], 3);
    EXPECT_EQ(TrackedInfos::GetInt("Best_Hard_Score_13"), 3);
    EXPECT_TRUE(TrackedInfos::GetBool("HardLevel_13_new_score"));
    EXPECT_EQ(progress().hintCurrency, 0);
    // Level 13 has a score in both difficulties but counts as one part of 30, about 3.33 percent.
    EXPECT_FLOAT_EQ(progress().GameCompletion(), 100.0f / 30);
    EXPECT_FALSE(hub().settings().get_music_on());
    EXPECT_EQ(hub().settings().get_handed(), vexo::Nubo::Handed::LEFT);
    EXPECT_EQ(Localization::codeFlag(), "de");
}

TEST_F(ProgressTest, ASaveNamesTheSessionThatMadeIt) {
    const auto saved_by = [] {
        return nlohmann::json::parse(hub().saves().read_save_game().value_or("{}")).value("saved_session_id", 0ll);
    };
    progress().NuboSave();
    const long long first = std::stoll(engine::Preferences::get_text("session_id"));
    EXPECT_EQ(saved_by(), first);
    hub().profiles().log_out_user();
    run_for(2);
    hub().profiles().load_user(child);
    const long long second = std::stoll(engine::Preferences::get_text("session_id"));
    ASSERT_GT(second, first) << "a session's id is its opening time";
    // Logging in again opens a new session but leaves the stored save as it was, so it still names
    // the first one until NuboSave() runs. The two seconds before the log-in keep the ids apart.
    EXPECT_EQ(saved_by(), first);
    progress().NuboSave();
    EXPECT_EQ(saved_by(), second);
}

TEST_F(ProgressTest, ANewChildStartsWithNoneOfTheLastChildsProgress) {
    TrackedInfos::SetInt("Test_int", 3);
    TrackedInfos::SetFloat("Test_float", 0.5f);
    TrackedInfos::SetString("Test_text", "Mia's");
    progress().NuboSave();
    hub().profiles().log_out_user();
    hub().profiles().create_user("LOCAL_USER_zoe", "", "Zoe", "", false);
    hub().profiles().load_user("LOCAL_USER_zoe");
    // A name that the new child's save lacks has to read as zero or empty, not as the value still
    // in memory.
    EXPECT_EQ(TrackedInfos::GetInt("Test_int"), 0);
    EXPECT_EQ(TrackedInfos::GetFloat("Test_float"), 0);
    EXPECT_EQ(TrackedInfos::GetString("Test_text"), "");
}

TEST_F(ProgressTest, TheSettingsAreThoseThatTheSaveHolds) {
    using Handed = vexo::Nubo::Handed;
    // Effects and music differ in the first two rows, in opposite ways, so reading one in place of
    // the other would show.
    const std::tuple<int, int, Handed, std::string> stored[] = {
        {0, 1, Handed::LEFT, "fr"}, {1, 0, Handed::RIGHT, "de"}, {0, 0, Handed::RIGHT, "en"}};
    for (const auto& [sfx, music, handed, language] : stored) {
        SCOPED_TRACE(
            fmt::format("effects {}, music {}, hand {}, language {}", sfx, music, static_cast<int>(handed), language));
        // Each the other way first, so that one which is not read shows.
        hub().settings().enable_sfx(sfx == 0);
        hub().settings().enable_music(music == 0);
        hub().settings().set_handed(handed == Handed::LEFT ? Handed::RIGHT : Handed::LEFT);
        hub().settings().set_language(language == "en" ? "it" : "en");
        // fmt prints a doubled brace as a single one, and the single pairs take the arguments. The
        // first row gives 0, 0 and 1 for First_Run, Nubo_Sfx and Nubo_Music.
        log_in_with(fmt::format(R"({{"int_data": {{"m_keys": ["First_Run", "Nubo_Sfx", "Nubo_Music", "Nubo_Handed"],
            "m_values": [0, {}, {}, {}]}}, "string_data": {{"m_keys": ["Nubo_Language"], "m_values": ["{}"]}}}})",
                                sfx, music, static_cast<int>(handed), language));

        EXPECT_EQ(hub().settings().get_sfx_on(), sfx == 1);
        EXPECT_EQ(hub().settings().get_music_on(), music == 1);
        EXPECT_EQ(hub().settings().get_handed(), handed);
        EXPECT_EQ(Localization::codeFlag(), language);
        // The sound itself obeys, not only the switch.
        AudioManager& audio = *AudioManager::I();
        // The sources are reset first so that a sound left from an earlier row is not taken for
        // this click.
        audio.ResetSources();
        audio.PlaySample("UI_Click");
        const auto sources = audio.object().get_all<engine::AudioSource>();
        EXPECT_EQ(std::ranges::any_of(sources, [](const auto& source) { return source->playing(); }), sfx == 1);
    }
}

TEST_F(ProgressTest, WhatIsLoadedIsClamped) {
    log_in_with(
        R"({"int_data": {"m_keys": ["First_Run", "Envs_Unlocked", "Env_Levels_Unlocked_0", "Env_Levels_Unlocked_1",
        "Best_Score_4", "GameDifficulty", "Hint_Currency", "Env_Elements_Unlocked_2", "Best_Hard_Score_5",
        "Arcade_Score_1"], "m_values": [0, 9, 40, 0, 7, 5, -3, 6, 4, 4]}})");
    // Values beyond a limit are pulled to the nearest one: 9 environments become 3, 40 levels 11,
    // 0 levels 1, and -3 hints 0. The third environment has no entry in the save and starts at 1.
    EXPECT_EQ(progress().envsUnlocked, 3);
    EXPECT_EQ(progress().envLevelsUnlocked, (std::array{11, 1, 1}));
    EXPECT_EQ(progress().levelsBestScore[4], 3);
    EXPECT_EQ(progress().gameDifficulty, GameDifficulty::Hard);
    EXPECT_EQ(progress().hintCurrency, 0);
    EXPECT_EQ(progress().envElementsUnlocked[2], 4);
    EXPECT_EQ(progress().hardLevelsBestScore[5], 3);
    EXPECT_EQ(progress().arcadeLevelCompleted[1], 3);
}

TEST_F(ProgressTest, AnUnreadableSaveIsKeptAside) {
    const std::string folder = data.path() + "/unreadable_saves";
    // The first save has text where a number belongs, the second two keys for one value. Although
    // First_Run reads as 0 in the second, firstRun stays true, because a broken save is refused as
    // a whole.
    for (const std::string broken : {R"({"int_data": {"m_keys": ["First_Run"], "m_values": ["many"]}})",
                                     R"({"int_data": {"m_keys": ["First_Run", "Shared"], "m_values": [0]}})"}) {
        log_in_with(broken);
        ASSERT_EQ(engine::list_files(folder).size(), 1u) << broken;
        const std::string kept = folder + "/" + engine::list_files(folder)[0];
        EXPECT_EQ(engine::read_text(kept), broken);
        EXPECT_TRUE(progress().firstRun);
        engine::remove_path(kept);
    }
    EXPECT_EQ(support::logged("The save game cannot be read"), 2);

    // Where it cannot be kept, the player still starts afresh, and the log says that it is lost.
    engine::remove_path(folder);
    // A plain file under the folder's name keeps the folder from being made.
    ASSERT_TRUE(engine::write_file(folder, "in the way"));
    log_in_with(R"({"int_data": {"m_keys": ["First_Run"], "m_values": ["many"]}})");
    EXPECT_TRUE(progress().firstRun);
    EXPECT_EQ(support::logged("The save game cannot be read, nor kept as"), 1);
    engine::remove_path(folder);
}

TEST_F(ProgressTest, ANumberOutsideItsTypeMakesASaveUnreadable) {
    const std::string folder = data.path() + "/unreadable_saves";
    const std::string first_run = R"("int_data": {"m_keys": ["First_Run"], "m_values": [0]})";
    // The whole numbers here lie one past the limits of a 32-bit int, 2147483647 and -2147483648.
    // A cast would turn 0.5 into 0 unnoticed, 1e300 is too large even for a float, and
    // 18446744073709551615 is 2^64 - 1, which a signed 64-bit id cannot hold. In the last three,
    // First_Run is valid, so the other field alone has to cause the refusal.
    const std::string crafted[] = {
        R"({"int_data": {"m_keys": ["First_Run"], "m_values": [1e300]}})",
        R"({"int_data": {"m_keys": ["First_Run"], "m_values": [-1e300]}})",
        R"({"int_data": {"m_keys": ["First_Run"], "m_values": [2147483648]}})",
        R"({"int_data": {"m_keys": ["First_Run"], "m_values": [-2147483649]}})",
        R"({"int_data": {"m_keys": ["First_Run"], "m_values": [0.5]}})",
        R"({"float_data": {"m_keys": ["ch_0_progress"], "m_values": [1e300]}, )" + first_run + "}",
        R"({"saved_session_id": 1e300, )" + first_run + "}",
        R"({"saved_session_id": 18446744073709551615, )" + first_run + "}",
    };
    for (const std::string& save : crafted) {
        log_in_with(save);
        EXPECT_TRUE(progress().firstRun) << save;
        EXPECT_EQ(engine::list_files(folder).size(), 1u) << save;
        engine::remove_path(folder);
    }

    // The counterpart at the edge: 2^63 - 1 is the largest signed 64-bit id, and 3.4e38 is just
    // below the largest float, so this save loads.
    log_in_with(R"({"saved_session_id": 9223372036854775807, "float_data": {"m_keys": ["ch_0_progress"],
        "m_values": [3.4e38]}, )" +
                first_run + "}");
    EXPECT_FALSE(progress().firstRun);
    EXPECT_FALSE(engine::folder_exists(folder));
}

TEST_F(ProgressTest, CountsAtTheLargestThatASaveCanHoldDoNotOverflow) {
    log_in_with(R"({"int_data": {"m_keys": ["First_Run", "UnreadChallenges", "UnreadAchievements"],
        "m_values": [0, 2147483647, 2147483647]}})");
    open_menu();
    ASSERT_TRUE(engine::write_file(hub().paths().get_challenge_path(child, "a"), "100"));
    // The count already stands at the largest int, so adding one for the new file would overflow,
    // which is undefined for a signed int.
    ChallengeSystem::instance->refresh_challenges();
    EXPECT_GT(ChallengeSystem::instance->UnreadChallenges(), 0);

    menu().RefreshNotificationsNumber();
    const auto light = menu().challenge_button->find("Light");
    EXPECT_TRUE(light->active());
    // Two counts of 2147483647 make 4294967294, too much for an int, so the label is read as a
    // long long and must not be negative.
    EXPECT_GT(std::stoll(light->get_in_children<engine::ui::Text>(engine::Inactive::include)->text()), 0);

    // One unread is lit as any number is, and none leaves the button neutral.
    for (const auto [challenges, achievements] : {std::pair{1, 0}, {0, 1}, {0, 0}}) {
        ChallengeSystem::instance->set_UnreadChallenges(challenges);
        ChallengeSystem::instance->set_UnreadAchievements(achievements);
        menu().RefreshNotificationsNumber();
        const bool unread = challenges + achievements > 0;
        EXPECT_EQ(light->active(), unread) << challenges;
        EXPECT_EQ(menu().challenge_button->find("Neutral")->active(), !unread) << challenges;
        if (unread) EXPECT_EQ(light->get_in_children<engine::ui::Text>(engine::Inactive::include)->text(), "1");
    }
}

TEST_F(ProgressTest, ALaterStoreLeavesThePlayersSaveAlone) {
    progress().IncreaseHintCurrency(4);
    const auto later = spawn("TrackedInfos: {}")->get<TrackedInfos>();
    step();
    // NuboSave() is not called here, so the 4 hints have to survive the log-out and log-in
    // themselves. The second store stays at 0, which shows that loading did not go to it.
    hub().profiles().log_out_user();
    hub().profiles().load_user(child);
    EXPECT_EQ(progress().hintCurrency, 4);
    EXPECT_EQ(later->hintCurrency, 0);
}

TEST_F(ProgressTest, OnlyALevelsFirstSprintSetsItsFlag) {
    progress().envIndex = 1;
    // The rows build on each other: a slow run leaves the flag off, the first sprint sets it, a
    // slow run keeps it, and a second sprint clears it, as it is no longer the first.
    for (const auto [fast, flag] : {std::pair{false, false}, {true, true}, {false, true}, {true, false}}) {
        progress().SetLevelSprint(3, fast);
        EXPECT_EQ(TrackedInfos::GetBool("Level_13_sprint"), flag);
    }
}

TEST_F(ProgressTest, TheListOfColouringsHoldsWholeNames) {
    // Names are stored once, each closed by a $. Since "fly$" is also the end of "dragonfly$", a
    // plain text search would confuse the two, so removing "fly" must leave "dragonfly" whole.
    for (const char* name : {"fly", "dragonfly", "fly"}) TrackedInfos::AddCustomizedElementToList(0, name);
    EXPECT_EQ(TrackedInfos::GetString("0_customList"), "fly$dragonfly$");
    TrackedInfos::RemoveCustomizedElement(0, "fly");
    EXPECT_EQ(TrackedInfos::GetLastCustomizedElement(0), "dragonfly");
    EXPECT_FALSE(TrackedInfos::HasCustomizedElementToShow(1));
}

TEST(SaveDocument, HasItsFieldsInOrder) {
    SerializablePlayerPrefs document{.saved_session_id = 7, .current_user_id = "mia"};
    document.SetInt("b", 1);
    document.SetInt("a", 2);
    document.SetString("c", "x");
    // Keys and values are parallel lists in the order of setting, so b stays before a and pairs
    // with 1. Groups without entries are still written, with empty lists.
    EXPECT_EQ(document.to_json(),
              R"({"saved_session_id":7,"current_user_id":"mia","int_data":{"m_keys":["b","a"],"m_values":[1,2]},)"
              R"("float_data":{"m_keys":[],"m_values":[]},"string_data":{"m_keys":["c"],"m_values":["x"]}})");
}

}  // namespace
}  // namespace game
