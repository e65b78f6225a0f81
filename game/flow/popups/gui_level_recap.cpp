/*
 * Fills the recap popup for a chosen level and leads from there into loading it. Show waits for
 * the end of the frame, then fill picks the arcade or normal layout and stores the index in a
 * static. Play chains two menu transitions, and the callback of the second hands that index to
 * LevelManager. So fill has to run before Play, or an earlier index gets loaded.
 */
#include "game/flow/popups/gui_level_recap.h"

#include "engine/scene/describe.h"
#include "engine/ui/text.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void GUI_LevelRecap::describe(engine::Describe<GUI_LevelRecap>& type) {
    type.field("normalGo", &GUI_LevelRecap::normalGo);
    type.field("arcadeGo", &GUI_LevelRecap::arcadeGo);
    type.field("ballsLimit", &GUI_LevelRecap::ballsLimit);
    type.field("timeLimit", &GUI_LevelRecap::timeLimit);
    type.field("arcadeTimeText", &GUI_LevelRecap::arcadeTimeText);
    type.field("stars", &GUI_LevelRecap::stars);
    type.method("Play", &GUI_LevelRecap::Play);
    type.method("Close", &GUI_LevelRecap::Close);
}
ENGINE_TYPE(GUI_LevelRecap);

void GUI_LevelRecap::on_loaded() {
    if (!instance) instance = this;
}

void GUI_LevelRecap::Show(int levelIndex) {
    Levels_Menu::instance->start_routine([levelIndex]() -> engine::Routine {
        // The instance is read after this wait, so it has to be set by the end of the frame, not
        // at the call.
        co_await engine::end_of_frame();
        instance->fill(levelIndex);
    });
}

void GUI_LevelRecap::fill(int levelIndex) {
    const bool arcade = TrackedInfos::instance->isArcadeLevel;
    normalGo->set_active(!arcade);
    arcadeGo->set_active(arcade);
    if (arcade) {
        const int seconds = LevelManager::Parameters(levelIndex, true).arcadeModeParameters.current_timeout();
        arcadeTimeText->set_text(clock_text(static_cast<float>(seconds)));
    } else {
        const ScoreParameters goals = LevelManager::Parameters(levelIndex);
        timeLimit->set_text(goals.timeSuggestedToString());
        ballsLimit->set_text(std::to_string(goals.BallsSuggested()));
        // Star i is lit while i is below the best score: a score of 2 lights stars 0 and 1 and
        // turns star 2 off, which also clears what the previous level left lit.
        for (int i = 0; i < std::ssize(stars); ++i) stars[i]->set_active(i < LevelManager::GetBestScore(levelIndex));
    }
    // Kept in a static because the callback in LevelSelectionClose captures nothing and reads it
    // later.
    currentLevelIndex = levelIndex;
}

void GUI_LevelRecap::Play() {
    // A second press returns here until the transition's callback clears the flag, so one press
    // starts one load.
    if (std::exchange(playButtonPressed, true)) return;
    Levels_Menu::PlayAnimTransition("LevelRecupOut", [this] {
        LevelSelectionClose();
        playButtonPressed = false;
    });
}

void GUI_LevelRecap::LevelSelectionClose() {
    FadeEffectManager::FadeEffect(engine::Color::black, 0.35f, true);
    Levels_Menu::PlayAnimTransition("LevelSelectionOut", [] {
        LevelManager::set_LevelToLoad(currentLevelIndex);
        LevelManager::instance->LoadCurrentEnv();
        Levels_Menu::instance->Close();
    });
}

void GUI_LevelRecap::Close() { Levels_Menu::PlayAnimTransition("LevelRecupOut"); }

}  // namespace game
