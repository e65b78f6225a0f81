#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "game/flow/state/game_state.h"
#include "game/tutorials/tutorial_phase.h"

namespace game {

/// Everything that the game remembers about the logged player, and where in the game they are now.
///
/// Fields are changed directly and reach the save game with `NuboSave`. A `level` argument counts within the current
/// environment; the global index of a level is that plus ten for each environment before it.
class TrackedInfos : public engine::Component {
public:
    static constexpr int environment_count = 3, levels_each = 10, arcade_levels_each = 3, elements_each = 4;
    static constexpr int level_count = environment_count * levels_each;
    using PerEnvironment = std::array<int, environment_count>;

    static inline engine::Ref<TrackedInfos> instance;  ///< The first one created.

    bool useInspectorData = false;  ///< Keep the scene's values at login instead of loading the save game.

    // Where the player is. Only the difficulty is saved.
    GameDifficulty gameDifficulty = GameDifficulty::Easy;
    bool isArcadeLevel = false;
    int levelIndex = -1;  ///< Among the arcade levels for one of those; -1 is the tutorial.
    int envIndex = -1;
    int envElementIndex = -1;
    std::string envElementSelected;

    int envsUnlocked = 1;
    PerEnvironment envLevelsUnlocked{};  ///< 11 once the tenth level is won.
    PerEnvironment envArcadeLevelsUnlocked{};
    PerEnvironment envElementsUnlocked{};
    std::array<int, level_count> levelsBestScore{}, hardLevelsBestScore{};           ///< Stars, by global index.
    std::array<int, environment_count * arcade_levels_each> arcadeLevelCompleted{};  ///< A bit for each difficulty.
    int hintCurrency = 0;                                                            ///< Bananas.
    bool firstRun = false;
    bool hardModeTutorialTriggered = false;
    TutorialPhase tutorialPhase = TutorialPhase::LEVEL_0;

    // Counted over all time.
    int totalGameover = 0, ballsFired = 0, targetsHit = 0, ballsMissed = 0, objectDestroyed = 0;
    int customizedElements = 0, sharedElements = 0, challengesCompleted = 0, achievementsCompleted = 0;

    // Not saved.
    int shotsSeries = 0, levelsSeries = 0;  ///< Hits, and wins, in a row.
    float completionTime = 0;               ///< Of the last level won, in seconds.

    static void describe(engine::Describe<TrackedInfos>& type);

    // The save game's tables. A missing key reads as 0, false or the empty text.
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key) { return GetInt(key) == 1; }
    static void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
    static float GetFloat(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, std::string value);
    static bool HasKey(const std::string& key);

    bool is_hard() const { return gameDifficulty == GameDifficulty::Hard; }
    int GetCurrentLevelIndex() const { return global_index(levelIndex); }
    /// The entry of `arcadeLevelCompleted` for an arcade level of the current environment.
    int& arcade_completion(int arcade_level);
    int difficulty_bit() const { return 1 << static_cast<int>(gameDifficulty); }

    /// The shots of the last win. The environments share these keys.
    void SaveCurrentLevelState();
    int GetLevelFired() const;
    int GetLevelMiss() const;
    int GetLevelHit() const;

    /// Takes only a better score.
    void SetLevelBestScore(int level, int newScore);
    /// -1 outside the table.
    int GetLevelBestScore(int level) const { return GetLevelBestScore(level, gameDifficulty); }
    int GetLevelBestScore(int level, GameDifficulty difficulty) const;

    // Flags of a level, ignored and false outside the table. All but the first completion are kept per difficulty.
    void SetLevelHasNewScore(int globalIndex, bool value);
    bool HasLevelNewScore(int level) const;
    void SetLevelFirstComplete(int level, bool value);
    bool GetLevelFirstComplete(int level) const;
    void SetLevelNoMiss(int level, bool value);
    bool GetLevelNoMiss(int level) const;
    /// Only a level's first sprint sets the flag; a later one clears it.
    void SetLevelSprint(int level, bool value);
    bool GetLevelSprint(int level) const;
    void SetElementFirstCustomized(int element, bool value);
    bool GetElementFirstCustomized(int element) const;

    void SetLevelsUnlocked(int env, int value);
    /// -1 for an unknown environment.
    int GetLevelsUnlocked(int env) const;
    /// In Easy.
    int GetLevelsCompleted() const;
    int SumCompletedArcadeLevels() const;
    /// Per cent of the normal levels that are won in Easy.
    float GameCompletion() const;

    void IncreaseHintCurrency(int amount);
    void DecreaseHintCurrency(int amount);
    void SetFirstRun(bool value);
    TutorialPhase GetSavedTutorialPhase() const { return tutorialPhase; }
    void SetTutorialPhase(TutorialPhase phase) { tutorialPhase = phase; }

    // The coloured elements that the camera has still to fly to: newest first, each followed by "$".
    static void AddCustomizedElementToList(int env, const std::string& name);
    static std::string GetCustomizedElementList(int env);
    static std::string GetLastCustomizedElement(int env);
    static void RemoveCustomizedElement(int env, const std::string& name);
    static bool HasCustomizedElementToShow(int env) { return !GetLastCustomizedElement(env).empty(); }

    void OnUserLoggedIn();
    void OnUserLoggedOut();
    /// From and to the save game's tables, in memory. What is loaded is clamped to its range.
    void LoadAllData();
    void SaveAllData();
    /// Hands the whole game to the hub, while a user is logged in.
    void NuboSave();
    /// Saves again when a save failed. Every pause, change of screen, logout and quit calls it, and so does a timer.
    void SaveIfUnsaved();
    void InitGenericData();
    void InitChallengesData();
    /// Makes the logged user a new player, for good.
    void ClearAllData();
    /// In memory only.
    void UnlockAll();

private:
    void on_create() override;
    void on_start() override;
    void on_app_pause(bool paused) override;
    void on_app_quit() override { SaveIfUnsaved(); }

    int global_index(int level) const { return level + envIndex * levels_each; }
    std::string difficulty_key(int globalIndex, std::string_view flag) const;
    void start_as_new_player();
    void set_hint_currency(int amount);
};

}  // namespace game
