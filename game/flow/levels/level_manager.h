#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/flow/levels/level.h"

namespace nubo {
class NuboInput;
}

namespace game {

class GO_IActivatable;
class HintReminderPopupManager;
class InteractionSequence;
class TransformationScreen;

/// Owns a level from its start to its result. The first one survives scene loads, and later ones destroy themselves.
///
/// Its work is split by topic: level_catalogue.cpp finds the templates, level_manager.cpp starts and runs an attempt,
/// and level_end.cpp wins or loses it.
class LevelManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int MAX_LEVELS = 10;        ///< In each environment.
    static constexpr int MAX_ARCADE_LEVELS = 3;  ///< In each environment.

    /// For each arcade level of one environment, the index of the normal level that it stands in front of.
    struct ArcadeLevelIndex {
        std::vector<int> levelIndex;

        static void describe(engine::Describe<ArcadeLevelIndex>& type);
    };

    static inline engine::Ref<LevelManager> instance;

    std::vector<ArcadeLevelIndex> arcadeLevelIndex;  ///< By environment.
    std::string levelsPath;                          ///< Under content/templates.
    float resultTimer = 1.5f;                        ///< Seconds from the end of a normal level to its result.
    float resultTimerArcade = 1.5f;                  ///< Seconds that a full arcade gauge takes to count up.
    engine::Ref<TransformationScreen> transition;    ///< Looked up when unset.
    engine::Ref<HintReminderPopupManager> hintReminder;

    bool levelStarted = false;  ///< The transformation is over.
    int currentArcadeScore = 0;

    engine::Event<> onEnterLevel;  ///< The level exists; its transformation has not begun.
    engine::Event<> onHint;
    engine::Event<engine::Object&> onHit;  ///< Every contact of a projectile.
    engine::Event<GO_IActivatable&> onActivateObject;
    engine::Event<> onLevelComplete;
    engine::Event<> onLevelFailed;  ///< Offered to tutorial triggers, and never raised.

    static void describe(engine::Describe<LevelManager>& type);

    // The catalogue

    /// Chooses the environment and loads its templates.
    static void LoadEnv(int envIndex);
    /// The folder's name and the translated one; empty for an unknown environment.
    static std::string GetEnvironmentName(int envIndex);
    static std::string GetTrueEnvironmentName(int envIndex);
    /// One missing template leaves the whole table empty.
    void LoadLevelsTemplates();
    void LoadArcadeLevelsTemplates();
    static std::span<const engine::Template> AllLevels();
    static ScoreParameters Parameters(int levelIndex);
    /// Of an arcade level, whatever the flag says.
    static ScoreParameters Parameters(int levelIndex, bool isArcade);
    /// The settings only: it belongs to no object.
    static std::unique_ptr<Level> GetArcadeLevel(int levelIndex);
    static const std::string& CurrentEnv() { return currentEnv; }
    /// How many are unlocked: environments, and normal levels of the current one.
    static int Environments();
    static int Levels() { return levelsUnlocked; }
    static void set_LevelToLoad(int levelIndex);
    /// The `ArcadeLevelIndex` of an environment; empty when it has none.
    std::span<const int> arcade_places(int envIndex) const;
    /// The same for the current environment, and empty when its arcade templates are missing.
    std::span<const int> arcade_places() const;

    // Starting an attempt

    void LoadCurrentEnv();
    /// The chosen level, or the tutorial for a new player. The argument is not consulted.
    static void LoadCurrentLevel(bool isArcade);
    static void LoadTutorialLevel();
    /// Index -1 is the tutorial.
    static void LoadLevel(int levelIndex, bool doTransition);
    /// Each loads the environment anew, and calls `action` when the level is in place.
    void ReloadLevel(Action action = {});
    void NextLevel(Action action = {});
    void ExitLevel();

    // Playing

    /// Empty between levels.
    static engine::Ref<Level> GetCurrentLevel() { return currentLevel; }
    static bool IsLevelCompleted() { return currentLevel && currentLevel->levelCompleted; }
    /// Seconds since the attempt's first shot.
    static float CurrentLevelTime() { return timerCurrentLevel; }
    /// Pieces broken in this attempt.
    static int CurrentLevelDestroyed() { return destroyedCurrentLevel; }
    static void set_CurrentLevelDestroyed(int count) { destroyedCurrentLevel = count; }
    /// Whether the clock counts down: in arcade levels and in Hard.
    static bool is_timed();

    void GiveHint();
    void BallFiredCallback();
    /// With the first object that a projectile touches.
    void ObjectHitCallback(engine::Object& hit);
    /// With every one.
    void TutorialHitCallback(engine::Object& hit) { onHit(hit); }
    void TargetHitCallback();
    void BallMissedCallback();
    void StopEngines();
    /// The mission's name in analytics.
    static std::string GetLevelName();

    /// Whole seconds left, one less in an arcade level; without a time limit, those that have passed.
    static int remainingTime();
    /// The clock: counting down when there is a limit, and otherwise up.
    static std::string timePassedToString();
    static std::string timePassedEndGameToString();
    static std::string ballsFiredToString();

    // Ending an attempt, which happens once

    void CheckLevelCompletion();
    void LevelFailed(bool isBecauseTimeout);
    engine::Routine ShowResultRoutine();

    /// One for winning, one for the time and one for the shots.
    static int CalculateStars();
    static bool StarCheck(int idx);
    /// Whether the attempt is within its suggested whole seconds, and its suggested shots.
    static bool kept_time();
    static bool kept_shots();
    /// `CalculateStars`; the argument is not consulted.
    static int GetLevelScore(int levelIndex);
    /// In the current environment and difficulty.
    static int GetBestScore(int levelIndex);
    bool MustIncreaseLevel(int levelIndex, int bestScore) const;
    /// Unlocks whatever follows the current level.
    void IncreaseLevel();
    void CheckIfNextLevelIsArcade();

    /// For a level's `completionEvent`.
    void UnlockEnvironmentElement(int elementIndex);
    void UnlockNewEnvironment();
    void UnlockEnvironmentHardMode();

private:
    void on_create() override;
    void update() override;

    engine::Routine start_level(engine::Template source, bool doTransition);
    void place_level(const engine::Template& source);
    engine::Routine await_transformation(engine::Ref<TransformationScreen> screen);
    void begin_play();
    void load_environment_with(int levelIndex, Action action);
    void run_clock();
    static int time_limit();
    static float clock_seconds();
    /// There is a level, and it is neither won nor lost.
    static bool attempt_is_open();
    void record_win(int bestScore);
    engine::Routine count_arcade_score();

    static inline int levelsUnlocked = 0;
    static inline engine::Ref<Level> currentLevel;
    static inline float timerCurrentLevel = 0;
    static inline int destroyedCurrentLevel = 0;
    static inline std::string currentEnv;

    std::vector<engine::Template> levelTemplates, arcadeLevelTemplate;
    engine::Ref<nubo::NuboInput> NuboInput;
    engine::Ref<InteractionSequence> sequence;
    engine::RoutineHandle starting_;
    int timeToCheck = 0;  ///< The attempt's limit in seconds.
    bool isGameoverTimeout = false;
    bool isReloading = false;
    bool isJustBeforeArcadeLevel = false;
    int nextArcadeLevelIndex = 0;
};

}  // namespace game
