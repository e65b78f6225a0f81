/*
 * Moves a player's progress between the fields of TrackedInfos and the key-value document of
 * SerializablePlayerPrefs. Logging in opens the session, writes defaults for a new player and
 * loads; logging out saves and releases. Two tables, saved_arrays and saved_counters, drive both
 * loading and saving, so the keys cannot drift apart. SaveAllData only sets values in the
 * document, and NuboSave follows it with SaveData. A session has to be open before keys are read
 * or written.
 */
#include <algorithm>
#include <span>

#include "game/flow/challenges/challenge_system.h"
#include "game/flow/localization/localization.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"

namespace game {
namespace {

/// An array of the store, saved under its prefix and each index.
struct SavedArray {
    std::string_view prefix;
    // A view into the store's own array, so writing through it changes the store, even through a
    // const SavedArray.
    std::span<int> values;
    int lowest, highest;  ///< A new player has the lowest.

    // Prefix "Best_Score_" with index 3 gives "Best_Score_3". Changing a prefix or the order of an
    // array would detach existing saves from their values.
    std::string key(std::size_t index) const { return fmt::format("{}{}", prefix, index); }
};

std::array<SavedArray, 6> saved_arrays(TrackedInfos& store) {
    return {{
        {"Env_Levels_Unlocked_", store.envLevelsUnlocked, 1, TrackedInfos::levels_each + 1},
        {"Env_Arcade_Levels_Unlocked_", store.envArcadeLevelsUnlocked, 0, TrackedInfos::arcade_levels_each},
        {"Best_Score_", store.levelsBestScore, 0, 3},
        {"Best_Hard_Score_", store.hardLevelsBestScore, 0, 3},
        {"Arcade_Score_", store.arcadeLevelCompleted, 0, 3},
        {"Env_Elements_Unlocked_", store.envElementsUnlocked, 0, TrackedInfos::elements_each},
    }};
}

// A new row is loaded and saved without further code, but its reset has to be added by hand to
// InitGenericData or InitChallengesData.
constexpr std::pair<const char*, int TrackedInfos::*> saved_counters[]{
    {"Total_Gameover", &TrackedInfos::totalGameover},   {"Balls_Fired", &TrackedInfos::ballsFired},
    {"Targets_Hit", &TrackedInfos::targetsHit},         {"Balls_Missed", &TrackedInfos::ballsMissed},
    {"Hint_Currency", &TrackedInfos::hintCurrency},     {"Destroyed", &TrackedInfos::objectDestroyed},
    {"Customized", &TrackedInfos::customizedElements},  {"Shared", &TrackedInfos::sharedElements},
    {"Challenges", &TrackedInfos::challengesCompleted}, {"Achievements", &TrackedInfos::achievementsCompleted},
};

/// Leaves room to count on without overflowing.
constexpr int highest_count = 1'000'000'000;

template <class Enum>
Enum load_enum(const std::string& key, Enum last) {
    // Needs an enum that counts up from 0 without gaps to its last value. A stored -1 becomes the
    // first value, and a number that is too high becomes the last.
    return static_cast<Enum>(std::clamp(TrackedInfos::GetInt(key), 0, static_cast<int>(last)));
}

vexo::LoggedUser& user() { return *vexo::LoggedUser::instance(); }
vexo::PlayerSettings& settings() { return *vexo::PlayerSettings::instance(); }

}  // namespace

void TrackedInfos::OnUserLoggedIn() {
    SerializablePlayerPrefs::Instance().InitializeSession(user().logged_user_guid());
    // The presence of the key marks a known player, not its value, which may be true or false.
    if (!HasKey("First_Run")) start_as_new_player();
    // With useInspectorData set, the fields keep the values they already have.
    if (!useInspectorData) LoadAllData();
    // Comes after loading, which may have replaced the language in the settings.
    Localization::setLanguage(settings().get_language());
}

void TrackedInfos::OnUserLoggedOut() {
    // Saving needs the open session, so it comes before the release.
    SaveAllData();
    SerializablePlayerPrefs::Instance().ReleaseSession();
}

void TrackedInfos::LoadAllData() {
    engine::log_info("Load all data...");
    envsUnlocked = std::clamp(GetInt("Envs_Unlocked"), 1, environment_count);
    for (const SavedArray& array : saved_arrays(*this)) {
        for (std::size_t i = 0; i < array.values.size(); ++i) {
            // A missing key keeps the value in memory. Either way the result is clamped: a stored
            // best score of 7 becomes 3.
            if (HasKey(array.key(i))) array.values[i] = GetInt(array.key(i));
            array.values[i] = std::clamp(array.values[i], array.lowest, array.highest);
        }
    }
    for (const auto& [key, counter] : saved_counters) this->*counter = std::clamp(GetInt(key), 0, highest_count);
    firstRun = GetBool("First_Run");
    hardModeTutorialTriggered = GetBool("HardModeTutorialTriggered");
    tutorialPhase = load_enum("TutorialPhase", TutorialPhase::COMPLETED);
    gameDifficulty = load_enum("GameDifficulty", GameDifficulty::Hard);
    ChallengeSystem::instance->RetrieveFromNubo();

    settings().enable_sfx(GetBool("Nubo_Sfx"));
    settings().enable_music(GetBool("Nubo_Music"));
    settings().set_handed(load_enum("Nubo_Handed", vexo::PlayerSettings::Handed::RIGHT));
    settings().set_language(GetString("Nubo_Language"));
    // This flag is not saved, so a load leaves the game in normal mode.
    isArcadeLevel = false;
}

void TrackedInfos::SaveAllData() {
    // A design test leaves the stored progress untouched.
    if (GameManager::instance->designTest) return;
    engine::log_info("Save all data...");
    SetInt("Envs_Unlocked", envsUnlocked);
    for (const SavedArray& array : saved_arrays(*this)) {
        for (std::size_t i = 0; i < array.values.size(); ++i) SetInt(array.key(i), array.values[i]);
    }
    for (const auto& [key, counter] : saved_counters) SetInt(key, this->*counter);
    SetBool("First_Run", firstRun);
    SetBool("HardModeTutorialTriggered", hardModeTutorialTriggered);
    SetInt("TutorialPhase", static_cast<int>(tutorialPhase));
    SetInt("GameDifficulty", static_cast<int>(gameDifficulty));

    SetBool("Nubo_Sfx", settings().get_sfx_on());
    SetBool("Nubo_Music", settings().get_music_on());
    SetInt("Nubo_Handed", static_cast<int>(settings().get_handed()));
    SetString("Nubo_Language", settings().get_language());
}

void TrackedInfos::NuboSave() {
    // Without a user id there is no player to save for.
    if (user().logged_user_guid().empty()) return;
    // Copies the fields into the document first; otherwise SaveData would miss the latest changes.
    SaveAllData();
    SerializablePlayerPrefs::Instance().SaveData();
}

void TrackedInfos::SaveIfUnsaved() {
    SerializablePlayerPrefs& document = SerializablePlayerPrefs::Instance();
    if (!document.HasUnsavedProgress()) return;
    // The fields in memory are written only if the unsaved session belongs to the user now logged
    // in. Otherwise the earlier saves are retried as they are, so one player's progress does not
    // end up in another's document.
    if (document.unsaved_session && user().logged_user_guid() == user().current_user_guid(document.current_user_id)) {
        NuboSave();
    } else {
        document.RetryFailedSaves();
    }
}

void TrackedInfos::on_app_pause(bool paused) {
    // Saves when the app is paused; resuming does nothing here.
    if (paused) SaveIfUnsaved();
}

void TrackedInfos::InitGenericData() {
    engine::log_info("Init data...");
    envsUnlocked = 1;
    // Each array gets its own minimum: 1 for Env_Levels_Unlocked_ and 0 for the others.
    for (const SavedArray& array : saved_arrays(*this)) std::ranges::fill(array.values, array.lowest);
    totalGameover = ballsFired = targetsHit = ballsMissed = hintCurrency = 0;
    firstRun = true;
    hardModeTutorialTriggered = isArcadeLevel = false;
    tutorialPhase = TutorialPhase::LEVEL_0;
    gameDifficulty = GameDifficulty::Easy;
}

void TrackedInfos::InitChallengesData() {
    objectDestroyed = shotsSeries = levelsSeries = 0;
    customizedElements = sharedElements = challengesCompleted = achievementsCompleted = 0;
    completionTime = 0;
}

void TrackedInfos::start_as_new_player() {
    InitGenericData();
    InitChallengesData();
    ChallengeSystem::instance->InitSystem();
    // Saved last, once the fields and the challenge system have their starting values.
    SaveAllData();
}

void TrackedInfos::ClearAllData() {
    // Neither Init method touches the sound, hand or language settings, so the save carries the
    // current ones over.
    start_as_new_player();
    LoadAllData();
    // Releasing and reopening starts a fresh session for the same user after the defaults are
    // written.
    SerializablePlayerPrefs::Instance().ReleaseSession();
    SerializablePlayerPrefs::Instance().InitializeSession(user().logged_user_guid());
}

}  // namespace game
