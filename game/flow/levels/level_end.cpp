/*
 * Closes an attempt as won or lost and settles what follows from it. Both ways pass the same
 * guard, change the game state, stop the engines, report the mission and start
 * `ShowResultRoutine`. A win also stores the records and may unlock a level, while a loss ends the
 * winning series. The unlocking depends on the records from before the win, so the order in
 * `CheckLevelCompletion` matters. The unlock methods at the end act on the progress store and
 * queue notifications.
 */
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "game/flow/analytics/analytics_catapult.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/localization/localization.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/popups/gui_level_complete.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/tutorials/tutorial_manager.h"
#include "vexo/shell/leds/vexo_leds.h"

namespace game {
namespace {

constexpr float sprint_seconds = 20;

TrackedInfos& progress() { return *TrackedInfos::instance; }

void show_on_board(vexo::LedEffect effect) {
    if (const auto leds = vexo::VexoLEDs::instance) {
        leds->StopLeds();
        leds->PlaySequence(effect);
    }
}

/// `send` is the analytics event for a win, or the one for a loss.
void report_mission(decltype(AnalyticsCatapult::MissionCompleted) send) {
    // Needs a current level; both callers have made sure of one through `attempt_is_open`.
    const Level& level = *LevelManager::GetCurrentLevel();
    send(std::to_string(progress().GetCurrentLevelIndex()), LevelManager::GetLevelName(), TutorialManager::running(),
         LevelManager::CurrentLevelTime(), LevelManager::CalculateStars(), level.targetsHit, level.ballsMissed);
}

// The index counts from zero and `envsUnlocked` is a count: with two unlocked, index 1 is the
// newest.
bool in_newest_environment() { return progress().envIndex + 1 == progress().envsUnlocked; }

void announce_next_environment(std::string_view title, std::string_view body) {
    const std::string name = to_upper(LevelManager::GetTrueEnvironmentName(progress().envIndex + 1));
    NotificationSystem::RequestNotification(Localization::getTranslation(title),
                                            Localization::getTranslation(body) + name);
}

}  // namespace

void LevelManager::CheckLevelCompletion() {
    // Lets an attempt end only once: a win sets `levelCompleted` and a loss sets GAME_OVER, and
    // either closes it.
    if (!attempt_is_open() || isReloading) return;
    StopEngines();
    AudioManager& audio = *AudioManager::I();
    audio.ResetSources();
    currentLevel->levelCompleted = true;
    progress().completionTime = timerCurrentLevel;
    GameManager::ChangeState(GameState::END_LEVEL);
    show_on_board(vexo::LedEffect::Victory);
    audio.FadeOutMusic();
    audio.PlaySample("FX_Victory");
    audio.PlayDelayed("Music_Victory", 1, 0.3f);

    const int index = progress().levelIndex;
    // This and `unlocks` must be read before the win is recorded, or a first win would look like a
    // repeat.
    const int bestScore = progress().isArcadeLevel ? progress().arcade_completion(index) : GetBestScore(index);
    const bool unlocks = MustIncreaseLevel(index, bestScore);
    report_mission(AnalyticsCatapult::MissionCompleted);
    if (progress().isArcadeLevel) {
        // Adds this difficulty's bit and keeps those already earned.
        progress().arcade_completion(index) |= progress().difficulty_bit();
    } else {
        record_win(bestScore);
    }

    onLevelComplete();
    // Comes after `record_win`, because `UnlockEnvironmentElement` asks whether this was the
    // level's first completion.
    currentLevel->completionEvent();
    ChallengeSystem::instance->ResetChallengesProgress();
    start_routine(ShowResultRoutine());
    if (unlocks) IncreaseLevel();
    // Saved last, so that the unlocks above are included.
    progress().NuboSave();
}

void LevelManager::record_win(int bestScore) {
    TrackedInfos& store = progress();
    const int index = store.levelIndex;
    GUI_LevelComplete::firstTime = bestScore == 0 || store.GetSavedTutorialPhase() == TutorialPhase::MAIN_MENU;
    store.SaveCurrentLevelState();
    store.SetLevelBestScore(index, CalculateStars());
    store.SetLevelFirstComplete(index, bestScore <= 0);
    // The limit is inclusive: exactly 20 seconds still counts.
    store.SetLevelSprint(index, timerCurrentLevel <= sprint_seconds);
    store.SetLevelNoMiss(index, currentLevel->ballsMissed == 0);
    ChallengeSystem::instance->OnLevelComplete();
    ++store.levelsSeries;
    if (bestScore == 0) store.SetLevelsUnlocked(store.envIndex, levelsUnlocked);
}

void LevelManager::LevelFailed(bool isBecauseTimeout) {
    if (!attempt_is_open() || isReloading) return;
    // Set before the result routine starts, which picks its delay by it.
    isGameoverTimeout = isBecauseTimeout;
    GameManager::ChangeState(GameState::GAME_OVER);
    currentLevel->catapult->UnloadBallRock();
    show_on_board(vexo::LedEffect::Defeat);
    if (TutorialManager::running()) TutorialManager::instance->Reset();
    StopEngines();
    AudioManager::I()->ResetSources();
    start_routine(ShowResultRoutine());
    progress().levelsSeries = 0;
    ++progress().totalGameover;
    report_mission(AnalyticsCatapult::MissionFailed);
}

engine::Routine LevelManager::ShowResultRoutine() {
    if (progress().isArcadeLevel) {
        co_await count_arcade_score();
    } else {
        const bool lost = GameManager::activeState == GameState::GAME_OVER;
        // A loss by a wrong move waits half a second; a win or a timeout waits `resultTimer`.
        co_await engine::seconds(lost && !isGameoverTimeout ? 0.5f : resultTimer);
        // Asked again, since the state may have changed during the wait.
        if (GameManager::activeState == GameState::GAME_OVER)
            AudioManager::I()->PlaySample("Music_Defeat", false, 0.3f);
    }
    // The level may have been left meanwhile; then no result is shown.
    if (Levels_Menu::instance && currentLevel) Levels_Menu::instance->ShowLevelResult(progress().levelIndex);
}

engine::Routine LevelManager::count_arcade_score() {
    currentLevel->catapult->UnloadBallRock();
    const auto hud = GUI_InGameHUD::I;
    if (hud && currentArcadeScore > 0) {
        // The drain lasts in proportion to the gauge: with a `resultTimerArcade` of 4 and a
        // half-full gauge it takes 2 seconds, and the routine goes on after 3. A score of zero
        // skips it.
        const float duration =
            resultTimerArcade * currentLevel->levelParams.arcadeModeParameters.gauge(currentArcadeScore);
        hud->EndGameArcade(duration, currentArcadeScore);
        co_await engine::seconds(duration + 1);
    }
    if (hud) hud->arcadeScoreAnimator->set_trigger("Exit");
    if (GUI_PoacherController::I) GUI_PoacherController::I->Endgame();
}

int LevelManager::CalculateStars() {
    if (!currentLevel) {
        engine::log_error("Current Level on LevelManager -> NULL reference!!");
        return 0;
    }
    return StarCheck(0) + StarCheck(1) + StarCheck(2);
}

// The two goals add up as 0 or 1 each. A completed level passes check 0 in any case; one goal kept
// also passes check 1, and both pass check 2. In time but with too many shots is therefore two
// stars.
bool LevelManager::StarCheck(int idx) { return IsLevelCompleted() && kept_time() + kept_shots() >= idx; }

bool LevelManager::kept_time() {
    // Compares whole seconds: with 30 suggested, 30.9 still passes and 31 does not.
    return static_cast<int>(timerCurrentLevel) <= currentLevel->levelParams.TimeSuggested();
}

bool LevelManager::kept_shots() { return currentLevel->ballsFired <= currentLevel->levelParams.BallsSuggested(); }

int LevelManager::GetLevelScore(int) { return CalculateStars(); }

int LevelManager::GetBestScore(int levelIndex) {
    // The tutorial runs as level -1, so its score is worked out from the current attempt.
    return levelIndex == -1 ? CalculateStars() : progress().GetLevelBestScore(levelIndex);
}

bool LevelManager::MustIncreaseLevel(int levelIndex, int bestScore) const {
    const TrackedInfos& store = progress();
    if (store.isArcadeLevel) {
        // The normal level that follows this arcade level. Winning opens it only if the stored
        // progress has not already passed it.
        const int level_behind = arcadeLevelIndex.at(store.envIndex).levelIndex.at(levelIndex);
        return bestScore == 0 && level_behind >= store.GetLevelsUnlocked(store.envIndex);
    }
    // A normal level unlocks the next one only on its first win, whichever difficulty that was on.
    return store.GetLevelBestScore(levelIndex, GameDifficulty::Easy) == 0 &&
           store.GetLevelBestScore(levelIndex, GameDifficulty::Hard) == 0;
}

// Opens one thing at a time. Winning the level before an arcade level opens the arcade level, and
// winning that one opens the next normal level.
void LevelManager::IncreaseLevel() {
    CheckIfNextLevelIsArcade();
    if (isJustBeforeArcadeLevel) {
        ++progress().envArcadeLevelsUnlocked.at(progress().envIndex);
    } else {
        progress().SetLevelsUnlocked(progress().envIndex, ++levelsUnlocked);
    }
}

void LevelManager::CheckIfNextLevelIsArcade() {
    const std::span places = arcade_places();
    const auto next = std::ranges::find(places, progress().levelIndex + 1);
    // In an arcade level `levelIndex` counts arcade levels, so a match with a place would mean
    // nothing there.
    isJustBeforeArcadeLevel = next != places.end() && !progress().isArcadeLevel;
    // The position among the places is the arcade index: with places 3 and 7, winning level 6
    // leads to arcade level 1.
    if (isJustBeforeArcadeLevel) nextArcadeLevelIndex = static_cast<int>(next - places.begin());
}

void LevelManager::UnlockEnvironmentElement(int elementIndex) {
    TrackedInfos& store = progress();
    if (!store.GetLevelFirstComplete(store.levelIndex)) return;
    const RenderSprite& element = GameManager::instance->GetEnvironmentRenders(store.envIndex).at(elementIndex);
    int& unlocked = store.envElementsUnlocked.at(store.envIndex);
    // The store keeps a count, reached through a reference. Unlocking element 2 makes it 3, which
    // covers 0 and 1 as well; a lower element neither reduces it nor notifies again.
    if (unlocked > elementIndex) return;
    unlocked = elementIndex + 1;
    NotificationSystem::RequestNotification(Localization::getTranslation("$_._0138$NEW NATURE ELEMENT!"), "",
                                            engine::Sprite::from_data(element.path));
}

void LevelManager::UnlockNewEnvironment() {
    // Raising the count below makes this test fail next time, so replaying an older environment
    // opens nothing more.
    if (!in_newest_environment()) return;
    if (progress().envsUnlocked < TrackedInfos::environment_count) {
        ++progress().envsUnlocked;
        announce_next_environment("$_._0139$NEW ENVIRONMENT!", "$_._0140$Unlocked new environment : ");
    }
    // Also reached in the last environment, where there is nothing left to open.
    GUI_LevelComplete::mustRunOutro = true;
}

void LevelManager::UnlockEnvironmentHardMode() {
    if (!in_newest_environment()) return;
    // Only announces; no progress changes here.
    announce_next_environment("$_._0900$HARD MODE LEVELS", "$_._0901$Unlocked new hard mode levels : ");
}

}  // namespace game
