/*
 * Runs a level from its loading to the end of its clock. Reloading and moving on go through the
 * environment loader to `LoadLevel`, which resets the counters, picks a template and starts
 * `start_level`. That places the level, waits for the toy if asked to, and hands over to
 * `begin_play`. From then on `update` drives hints and the clock, and the shot callbacks keep the
 * counts. Progress lives in `TrackedInfos` and the game state in `GameManager`; both must exist
 * before a level is loaded.
 */
#include "game/flow/levels/level_manager.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/interaction_sequence.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/presentation/animated_camera_controller.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/flow/transformation/transformation_screen.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/gadgets/actuators/engine.h"
#include "game/tutorials/hint_reminder_popup_manager.h"
#include "game/tutorials/tutorial_manager.h"
#include "sdk/input/nubo_input.h"
#include "vexo/shell/leds/vexo_leds.h"

namespace game {
namespace {

TrackedInfos& progress() { return *TrackedInfos::instance; }

}  // namespace

void LevelManager::ArcadeLevelIndex::describe(engine::Describe<ArcadeLevelIndex>& type) {
    type.field("levelIndex", &LevelManager::ArcadeLevelIndex::levelIndex);
}

void LevelManager::describe(engine::Describe<LevelManager>& type) {
    type.field("arcadeLevelIndex", &LevelManager::arcadeLevelIndex);
    type.field("levelsPath", &LevelManager::levelsPath);
    type.field("resultTimer", &LevelManager::resultTimer);
    type.field("resultTimerArcade", &LevelManager::resultTimerArcade);
    type.field("transition", &LevelManager::transition);
    type.field("hintReminder", &LevelManager::hintReminder);
    type.property("levelStarted", &LevelManager::levelStarted);
    type.property("currentArcadeScore", &LevelManager::currentArcadeScore);
    type.property("arcade_gauge", [](const LevelManager& self) {
        const auto level = self.currentLevel;
        return level ? level->levelParams.arcadeModeParameters.gauge(self.currentArcadeScore) : 0;
    });
    type.property("isReloading", &LevelManager::isReloading);
    type.property("CurrentLevelTime", &LevelManager::CurrentLevelTime);
    type.property("CurrentLevelDestroyed", &LevelManager::CurrentLevelDestroyed);
    type.property("IsLevelCompleted", &LevelManager::IsLevelCompleted);
    type.property("Levels", &LevelManager::Levels);
    type.property("remainingTime", &LevelManager::remainingTime);
    type.property("currentLevel", &LevelManager::GetCurrentLevel);
    type.property("stars", &LevelManager::CalculateStars);
    type.method("CheckLevelCompletion", &LevelManager::CheckLevelCompletion);
    type.method("LevelFailed", &LevelManager::LevelFailed);
    type.method("GiveHint", &LevelManager::GiveHint);
    type.method("UnlockEnvironmentElement", &LevelManager::UnlockEnvironmentElement);
    type.method("UnlockNewEnvironment", &LevelManager::UnlockNewEnvironment);
    type.method("UnlockEnvironmentHardMode", &LevelManager::UnlockEnvironmentHardMode);
    // These are static and would otherwise carry over into a new world.
    type.on_new_world([] {
        levelsUnlocked = destroyedCurrentLevel = 0;
        timerCurrentLevel = 0;
        currentEnv.clear();
    });
}
ENGINE_TYPE(LevelManager);

void LevelManager::on_create() {
    // A second manager removes itself before it touches `instance`, so the first stays in charge
    // across scene loads.
    if (instance) return engine::destroy_now(object());
    instance = this;
    engine::make_persistent(object());
    NuboInput = GameManager::GetNuboInput();
    sequence = object().get<InteractionSequence>();
}

void LevelManager::LoadCurrentEnv() {
    // The level is created inside the callback, when the new environment is already the active
    // scene.
    start_routine(EnviromentLoader::instance->LoadEnviroment([] { LoadCurrentLevel(false); }, {}, false));
}

void LevelManager::LoadCurrentLevel(bool) {
    // While the tutorial phase lasts, the stored level index is ignored.
    if (TutorialManager::CurrentPhase() == TutorialPhase::LEVEL_0) return LoadTutorialLevel();
    LoadLevel(progress().levelIndex, true);
}

void LevelManager::LoadTutorialLevel() {
    levelsUnlocked = 0;
    // The index -1 stands for the tutorial, which `LoadLevel` finds by name instead of in a list.
    LoadLevel(-1, true);
}

void LevelManager::LoadLevel(int levelIndex, bool doTransition) {
    LevelManager& self = *instance;
    timerCurrentLevel = 0;
    self.currentArcadeScore = destroyedCurrentLevel = 0;
    progress().levelIndex = levelIndex;
    progress().completionTime = 0;
    const auto& table = progress().isArcadeLevel ? self.arcadeLevelTemplate : self.levelTemplates;
    // An index beyond the loaded list throws, so the environment's templates must be loaded first.
    const auto source =
        levelIndex < 0 ? engine::Template::load(self.levelsPath + "/LevelTutorial") : table.at(levelIndex);
    // An earlier start may still be waiting for the toy. Left running, it would call `begin_play`
    // on the new level.
    self.starting_.stop();
    self.starting_ = self.start_routine(self.start_level(source, doTransition));
}

engine::Routine LevelManager::start_level(engine::Template source, bool doTransition) {
    GameManager::instance->canPause = false;
    AudioManager::I()->Music(fmt::format("Music_InGame_Env{}", progress().envIndex + 1));
    AudioManager::I()->FadeInMusic();
    // The state becomes IN_GAME straight away, so this flag is what holds the clock until
    // `begin_play`.
    levelStarted = false;
    GameManager::ChangeState(GameState::IN_GAME);
    if (progress().isArcadeLevel && GUI_PoacherController::I) GUI_PoacherController::I->ResetAnimator();
    if (vexo::VexoLEDs::instance) vexo::VexoLEDs::instance->PlaySequence(vexo::LedEffect::FollowMag);

    place_level(source);
    if (doTransition) {
        Levels_Menu::ShowTransformation();
        if (!transition) transition = engine::find_component<TransformationScreen>();
        // A copy of the reference, to be checked again after the wait.
        const auto screen = transition;
        co_await await_transformation(screen);
        // If the screen or the level went away meanwhile, play does not begin.
        if (!screen || !currentLevel) co_return;
    }
    begin_play();
}

void LevelManager::place_level(const engine::Template& source) {
    // Removed at once, so that the old level is gone before the new one is created.
    if (currentLevel) engine::destroy_now(currentLevel->object());
    const auto root = engine::instantiate(source);
    currentLevel = root->get<Level>();
    // A template without a `Level` still gets one, with default goals.
    if (!currentLevel) currentLevel = root->add<Level>();
    Levels_Menu::UpdateHintUI();
    currentLevel->InitLevel();
    // `InitLevel` may have switched the trajectory on; it stays hidden until `begin_play`.
    currentLevel->catapult->ShowTrajectory(false);
    if (sequence) sequence->Initialize(*currentLevel);
    // Raised last, so that listeners find the level and its sequence set up.
    onEnterLevel();
}

// Waits in up to three steps: the camera shows a newly customised element, the toy is accepted,
// and the screen reaches its exit state. References are checked after each wait, because the
// screen or the camera may vanish.
engine::Routine LevelManager::await_transformation(engine::Ref<TransformationScreen> screen) {
    using enum TransformationScreen::State;
    const auto camera = engine::find_component<AnimatedCameraController>();
    if (screen && camera && TrackedInfos::HasCustomizedElementToShow(progress().envIndex)) {
        camera->Play();
        screen->stateMenu = Feedback;
        screen->prompt->set_active(false);
        while (camera && !camera->AnimationEnded()) co_await engine::next_frame();
        // The toy can be accepted while the camera is still moving. Going back to `Ready` would
        // then undo that.
        if (screen && !screen->toy_accepted()) {
            screen->stateMenu = Ready;
            screen->prompt->set_active(true);
        }
    }
    while (screen && !screen->toy_accepted()) co_await engine::next_frame();
    if (screen) AudioManager::I()->PlaySample("FX_Transformation");
    while (screen && screen->stateMenu != Exit) co_await engine::next_frame();
}

void LevelManager::begin_play() {
    GameManager::instance->canPause = true;
    levelStarted = true;
    if (TutorialManager::CurrentPhase() != TutorialPhase::LEVEL_0 && !progress().is_hard()) {
        currentLevel->catapult->ShowTrajectory(true);
    }
    if (!hintReminder) hintReminder = engine::find_component<HintReminderPopupManager>();
    if (hintReminder) hintReminder->Init();
    // Taken once here; `run_clock` compares against this copy.
    timeToCheck = time_limit();
}

void LevelManager::ReloadLevel(Action action) {
    // Until the new level stands, this holds back the clock, hints, wins and losses of the old
    // one.
    isReloading = true;
    load_environment_with(progress().levelIndex, [this, action = std::move(action)] {
        if (action) action();
        isReloading = false;
    });
}

void LevelManager::NextLevel(Action action) {
    CheckIfNextLevelIsArcade();
    AudioManager::I()->ResetSources();
    int next = progress().levelIndex + 1;
    if (isJustBeforeArcadeLevel) {
        next = nextArcadeLevelIndex;
    } else if (progress().isArcadeLevel) {
        // The place of an arcade level is the normal level that follows it. With places 3 and 7,
        // level 2 leads to arcade level 0, that one to level 3, and level 3 to level 4.
        next = arcadeLevelIndex.at(progress().envIndex).levelIndex.at(progress().levelIndex);
    }
    // Written after the branches have read the old value, and before the load, which chooses its
    // template list by it.
    progress().isArcadeLevel = isJustBeforeArcadeLevel;
    load_environment_with(next, std::move(action));
}

void LevelManager::load_environment_with(int levelIndex, Action action) {
    // From a pause the player could quit or restart, and the load would still go on.
    GameManager::instance->canPause = false;
    // Runs behind the black screen. Without a transition the level starts at once, and
    // `begin_play` allows pausing again.
    const auto place = [levelIndex, action = std::move(action)] {
        LoadLevel(levelIndex, false);
        if (action) action();
    };
    start_routine(EnviromentLoader::instance->LoadEnviroment(place, {}, true));
}

void LevelManager::ExitLevel() {
    if (currentLevel) engine::destroy(currentLevel->object());
}

void LevelManager::update() {
    if (NuboInput && GameManager::activeState == GameState::IN_GAME && currentLevel) {
        if (GameManager::instance->canHint && NuboInput->GetButtonDown(nubo::NuboButtons::Cross)) GiveHint();
        run_clock();
    }
    if (engine::Input::hot_key(engine::Key::h)) progress().IncreaseHintCurrency(1);
}

void LevelManager::run_clock() {
    if (!levelStarted) return;
    // Time starts with the first shot, so aiming before it is free.
    if (currentLevel->ballsFired > 0 && !isReloading) timerCurrentLevel += engine::Clock::delta();
    if (!is_timed()) return;

    const bool arcade = progress().isArcadeLevel;
    // Tested before the time limit: reaching the score in the last frame counts as a win without
    // the time-out display.
    if (arcade && currentArcadeScore >= currentLevel->levelParams.arcadeModeParameters.endArcadeScore) {
        CheckLevelCompletion();
    } else if (timerCurrentLevel > static_cast<float>(timeToCheck)) {
        // Running out of time completes an arcade level but loses a hard one.
        arcade ? CheckLevelCompletion() : LevelFailed(true);
        // Pulled back to the limit, so that the countdown stops at zero: 30.02 becomes 30.
        timerCurrentLevel = static_cast<float>(timeToCheck);
        if (GUI_InGameHUD::I) GUI_InGameHUD::I->TriggerTimesOut();
    }
}

bool LevelManager::attempt_is_open() {
    return currentLevel && !currentLevel->levelCompleted && GameManager::activeState != GameState::GAME_OVER;
}

void LevelManager::GiveHint() {
    // `NextHint` comes last because it may spend a banana, and `onHint` follows only if a marker
    // was shown.
    if (attempt_is_open() && !isReloading && currentLevel->NextHint()) onHint();
}

void LevelManager::BallFiredCallback() {
    if (!attempt_is_open()) return;
    ++progress().ballsFired;
    ++currentLevel->ballsFired;
}

void LevelManager::ObjectHitCallback(engine::Object& hit) {
    // Counted before it is known whether the shot hit a target; a miss sets it back to zero. Two
    // hits and a miss give 1, 2, then 0.
    ++progress().shotsSeries;
    if (!attempt_is_open()) return;
    // Without a sequence component, every hit counts as a miss.
    sequence && sequence->IsSequenceElement(hit) ? TargetHitCallback() : BallMissedCallback();
}

void LevelManager::TargetHitCallback() {
    ++progress().targetsHit;
    ++currentLevel->targetsHit;
}

void LevelManager::BallMissedCallback() {
    if (!attempt_is_open()) return;
    ++progress().ballsMissed;
    ++currentLevel->ballsMissed;
    progress().shotsSeries = 0;
}

void LevelManager::StopEngines() {
    for (const auto& gadget : engine::find_components<Engine>()) gadget->StopEngine();
}

std::string LevelManager::GetLevelName() {
    // The final 1 is a fixed part of the name: index 4 in an expert arcade level gives
    // "Level_Arcade_Expert_41".
    return fmt::format("Level_{}{}{}1", progress().isArcadeLevel ? "Arcade_" : "",
                       progress().is_hard() ? "Expert_" : "", progress().GetCurrentLevelIndex());
}

bool LevelManager::is_timed() { return progress().isArcadeLevel || progress().is_hard(); }

int LevelManager::time_limit() {
    // Needs a current level, which callers check beforehand.
    const ScoreParameters& goals = currentLevel->levelParams;
    return progress().isArcadeLevel ? goals.arcadeModeParameters.current_timeout()
                                    : goals.hardModeParameters.hardModeTimeout;
}

float LevelManager::clock_seconds() {
    if (!currentLevel) return 0;
    // Timed levels count down, others up: with a limit of 60 and 12.5 seconds played, this is
    // 47.5.
    return is_timed() ? static_cast<float>(time_limit()) - timerCurrentLevel : timerCurrentLevel;
}

int LevelManager::remainingTime() {
    // Arcade levels report one second less: 47.5 becomes 46 there and 47 in a hard level. Without
    // a level it is 0.
    return static_cast<int>(std::floor(clock_seconds())) - (currentLevel && progress().isArcadeLevel ? 1 : 0);
}

std::string LevelManager::timePassedToString() { return clock_text(clock_seconds()); }

// Always the time played, even where the running clock counts down.
std::string LevelManager::timePassedEndGameToString() { return clock_text(timerCurrentLevel); }

std::string LevelManager::ballsFiredToString() { return std::to_string(currentLevel ? currentLevel->ballsFired : 0); }

}  // namespace game
