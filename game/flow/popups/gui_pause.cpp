/*
 * Shows how the current attempt stands while the game is paused and carries out the choice to
 * resume, restart or quit. ShowPauseScreen fills the popup through Init at the end of the frame.
 * ResumeGame is the common way back into play: RestartLevel and the static ClosePauseScreen both
 * go through it. QuitGame takes its own path, because it unloads the level and returns to the menu
 * under a fade.
 */
#include "game/flow/popups/gui_pause.h"

#include "engine/animation/animator.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/shell/popups/popup_manager.h"

namespace game {

void GUI_Pause::describe(engine::Describe<GUI_Pause>& type) {
    type.field("controlsScreen", &GUI_Pause::controlsScreen);
    type.field("ballsFired", &GUI_Pause::ballsFired);
    type.field("ballsMax", &GUI_Pause::ballsMax);
    type.field("timePassed", &GUI_Pause::timePassed);
    type.field("timeMax", &GUI_Pause::timeMax);
    type.field("restartButton", &GUI_Pause::restartButton);
    type.field("exitButton", &GUI_Pause::exitButton);
    type.field("ballsContainer", &GUI_Pause::ballsContainer);
    type.field("arcadeText", &GUI_Pause::arcadeText);
    type.method("ResumeGame", &GUI_Pause::ResumeGame);
    type.method("RestartLevel", &GUI_Pause::RestartLevel);
    type.method("QuitGame", &GUI_Pause::QuitGame);
    type.method("ShowControls", &GUI_Pause::ShowControls);
    type.method("CloseControls", &GUI_Pause::CloseControls);
    type.method("ShowSettings", &GUI_Pause::ShowSettings);
}
ENGINE_TYPE(GUI_Pause);

void GUI_Pause::on_loaded() {
    if (!instance) instance = this;
}

void GUI_Pause::ShowPauseScreen() {
    Levels_Menu::instance->start_routine([this]() -> engine::Routine {
        // Init reads the counters after this wait, so the texts show the values of the frame's
        // end.
        co_await engine::end_of_frame();
        Init();
    });
}

void GUI_Pause::Init() {
    const bool arcade = TrackedInfos::instance->isArcadeLevel;
    // With a current level the counts are shown against its goals: 3 balls fired of a suggested 5
    // read "3/5". Without one there are no goals to read, and the plain counters are shown
    // instead.
    if (const auto level = LevelManager::GetCurrentLevel()) {
        ballsFired->set_text(fmt::format("{}/{}", level->ballsFired, level->levelParams.BallsSuggested()));
        // An arcade level shows the passed time alone; a normal one appends the suggested time
        // after a slash.
        timePassed->set_text(arcade ? LevelManager::timePassedToString()
                                    : LevelManager::timePassedEndGameToString() + "/" +
                                          level->levelParams.timeSuggestedToString());
    } else {
        ballsFired->set_text(LevelManager::ballsFiredToString());
        timePassed->set_text(LevelManager::timePassedToString());
    }
    ballsContainer->set_active(!arcade);
    arcadeText->set_active(arcade);
    // Both buttons follow canPause, which QuitGame clears, so a popup filled after that offers
    // neither restart nor exit until the flag is set again.
    restartButton->interactable = exitButton->interactable = GameManager::instance->canPause;
}

void GUI_Pause::ClosePauseScreen() {
    // Does nothing when no pause popup has been loaded, so a caller need not check first.
    if (instance) instance->ResumeGame();
}

void GUI_Pause::ResumeGame() {
    Levels_Menu::PlayAnimTransition("PopupPauseOut");
    object().set_active(false);
    // Hides the controls screen too, so that the next pause does not open with it still showing.
    CloseControls();
    GameManager::PauseGame(false, GameState::IN_GAME);
}

void GUI_Pause::RestartLevel() {
    // Resuming comes first, so the popup is gone and the state is IN_GAME by the time the reload
    // is requested.
    ResumeGame();
    LevelManager::instance->ReloadLevel();
    AudioManager::I()->ResetSources();
    // The two resets below concern arcade play, and a normal level leaves before touching those
    // HUD objects.
    if (!TrackedInfos::instance->isArcadeLevel) return;
    GUI_InGameHUD::I->arcadeScoreAnimator->set_trigger("Exit");
    GUI_PoacherController::I->ResetPauseAnimator();
}

void GUI_Pause::QuitGame() {
    // The state stays `PAUSE` until the menu is back, and Home would resume a level that is gone.
    GameManager::instance->canPause = false;
    // The callback is the second half of quitting. Its fade of 0.5 seconds uncovers the menu,
    // while the one below covers the level in 0.2 seconds, so the swap happens behind black.
    Levels_Menu::PlayAnimTransition("PopupPauseOut", [] {
        FadeEffectManager::FadeEffect(engine::Color::black, 0.5f, false);
        Levels_Menu::GoBack();
        AudioManager::I()->Music("Music_Menu");
    });
    FadeEffectManager::FadeEffect(engine::Color::black, 0.2f, true);
    AudioManager::I()->ResetSources();
    EnviromentLoader::instance->UnloadLastLevel();
    GameManager::PauseGame(false, GameState::ENTRY);
}

void GUI_Pause::ShowSettings() { vexo::PopupManager::instance->OpenSettingsTab(); }

}  // namespace game
