/*
 * Keeps the in-game display in step with the level: time, balls fired, the warning for the last
 * seconds and, in arcade levels, the score bar with the poacher's anger. Most of this is polled in
 * `update`, while entering a level re-reads its type and resets the bar. Animations and the bar
 * are touched when a value changes, by comparing it with the one last seen. The end of an arcade
 * level is played by two routines that run side by side.
 */
#include "game/flow/hud/gui_in_game_hud.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/box.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/pieces/cage.h"

namespace game {
namespace {

// The bar's length at a gauge of 1.
constexpr float full_bar = 400;
constexpr int warning_seconds = 10;

}  // namespace

void GUI_InGameHUD::describe(engine::Describe<GUI_InGameHUD>& type) {
    type.field("ballsText", &GUI_InGameHUD::ballsText);
    type.field("timerText", &GUI_InGameHUD::timerText);
    type.field("ingameHintText", &GUI_InGameHUD::ingameHintText);
    type.field("arcadeScoreAnimator", &GUI_InGameHUD::arcadeScoreAnimator);
    type.field("hintAnimator", &GUI_InGameHUD::hintAnimator);
    type.field("timeAnimator", &GUI_InGameHUD::timeAnimator);
    type.field("timesOutAnim", &GUI_InGameHUD::timesOutAnim);
    type.field("arcadeScoreSlider", &GUI_InGameHUD::arcadeScoreSlider);
    type.field("bananasParticle", &GUI_InGameHUD::bananasParticle);
    type.method("Pause", &GUI_InGameHUD::Pause);
    type.method("CheatLevel", &GUI_InGameHUD::CheatLevel);
}
ENGINE_TYPE(GUI_InGameHUD);

void GUI_InGameHUD::on_enable() {
    level_entered_ = LevelManager::instance->onEnterLevel.subscribe([this] { CheckLevelType(); });
    // Called directly as well, so that a level already entered before this was enabled is taken in
    // without waiting for the event.
    CheckLevelType();
    // It is shown after this frame's update, and must not show its template's texts for a frame.
    show_counts();
}

void GUI_InGameHUD::CheckLevelType() {
    const bool arcade = TrackedInfos::instance->isArcadeLevel;
    // Hides the bar together with its surroundings, which hang under the same parent.
    arcadeScoreSlider->object().parent()->set_active(arcade);
    if (arcade) {
        arcadeScoreAnimator->set_trigger("Enter");
        GUI_PoacherController::I->ResetAnimation();
        set_bar(0);
    }
    currentLevel = LevelManager::GetCurrentLevel();
}

void GUI_InGameHUD::update() {
    show_counts();
    warn_of_time();
    // `follow_arcade_score` uses `currentLevel` unchecked, so the test for it must stay ahead of
    // the call.
    if (currentLevel && GameManager::IsGameStarted() && TrackedInfos::instance->isArcadeLevel) follow_arcade_score();
}

void GUI_InGameHUD::show_counts() {
    timerText->set_text(LevelManager::timePassedToString());
    ballsText->set_text(LevelManager::ballsFiredToString());
}

void GUI_InGameHUD::warn_of_time() {
    const GameState state = GameManager::activeState;
    const bool counting =
        currentLevel && LevelManager::is_timed() && state != GameState::END_LEVEL && state != GameState::GAME_OVER;
    // Zero while nothing is being counted, which makes `warn` false below and so ends a running
    // warning when the level ends.
    const int left = counting ? LevelManager::remainingTime() : 0;
    // The warning starts at exactly 10 seconds left and then holds from 9 down to 1. Time that
    // rises above 10 again, or reaches 0, ends it. The flag is sent to the animator on a change
    // only.
    const bool warn = left == warning_seconds || (timeEndingFeedbackRunning && left > 0 && left < warning_seconds);
    if (std::exchange(timeEndingFeedbackRunning, warn) != warn) timeAnimator->set_flag("warning", warn);
}

void GUI_InGameHUD::follow_arcade_score() {
    const int score = LevelManager::instance->currentArcadeScore;
    // An unchanged score ends here, so the gauge is worked out once for each new score.
    if (std::exchange(lastArcadeScore, score) == score) return;
    const float ratio = currentLevel->levelParams.arcadeModeParameters.gauge(score);
    GUI_PoacherController::I->SetAngerValue(ratio);
    // The poacher gets the raw ratio, the bar a clamped one: a ratio of 0.6 gives 240, and 1.2
    // stops at 400.
    set_bar(full_bar * engine::clamp01(ratio));
}

void GUI_InGameHUD::set_bar(float height) { arcadeScoreSlider->set_length(1, height); }

void GUI_InGameHUD::TriggerTimesOut() {
    AudioManager::I()->PlaySample("UI_Time_End");
    timesOutAnim->play("TimeOut_in");
}

void GUI_InGameHUD::PlayNotBanana() {
    AudioManager::I()->PlaySample("UI_BackExit");
    hintAnimator->play("NotEnoughBanana");
}

// Both effects are given the same time, so they end at about the same moment. Ten bananas make one
// step of the count, rounded down: 37 give 3.
void GUI_InGameHUD::EndGameArcade(float effectTime, int bananas) {
    start_routine(drain_bar(effectTime));
    start_routine(count_bananas(effectTime, bananas / 10));
}

// Shrinks from the height at the start: from 240, halfway through, it stands at 120. With zero
// seconds the loop is skipped, and with it the division.
engine::Routine GUI_InGameHUD::drain_bar(float seconds) {
    const float height = arcadeScoreSlider->height();
    bananasParticle->play();
    for (float elapsed = 0; elapsed < seconds; elapsed += engine::Clock::delta()) {
        set_bar(engine::lerp(height, 0, elapsed / seconds));
        co_await engine::next_frame();
    }
    // The last frame of the loop falls short of the full time, so the bar is set to empty here.
    set_bar(0);
    bananasParticle->stop();
}

// Changes the text alone, not the stored currency. The total is read once at the start, so the
// steps stay even if it changes meanwhile. Three steps over 1.5 seconds wait 0.5 each; a count of
// 0 skips the loop and its division.
engine::Routine GUI_InGameHUD::count_bananas(float seconds, int count) {
    hintAnimator->set_flag("increasing", true);
    const int before = TrackedInfos::instance->hintCurrency;
    for (int added = 1; added <= count; ++added) {
        ingameHintText->set_text(std::to_string(before + added));
        co_await engine::seconds(seconds / static_cast<float>(count));
    }
    hintAnimator->set_flag("increasing", false);
}

void GUI_InGameHUD::Pause() { GameManager::instance->CheckPause(); }

// Moves the first key found onto the cage, and does nothing if either is absent.
void GUI_InGameHUD::CheatLevel() {
    const auto keys = engine::find_tagged(key_tag);
    const auto cage = engine::find_component<Cage>();
    if (!keys.empty() && cage) keys.front()->set_position(cage->object().position());
}

}  // namespace game
