/*
 * Puts the game in its menu state on start, then matches the play button to the login state on
 * every update. Play loads the game at once in a design test; otherwise it starts TPlay, which
 * fades out first and then picks the scene from the saved tutorial phase.
 */
#include "game/flow/boot/gui_pregame.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"

namespace game {

void GUI_Pregame::on_start() {
    engine::Clock::set_scale(1);
    GameManager::ChangeState(GameState::PREGAME);
    // Stays off until an update has asked whether a user is logged in.
    playButton->interactable = false;
    vexo::FrontEnd::instance()->show_tab();
    AudioManager::I()->Music("Music_Menu");
}

void GUI_Pregame::update() { playButton->interactable = vexo::LoggedUser::UserLoggedIn(); }

void GUI_Pregame::Play() {
    vexo::HubFields::isInGame = true;
    if (GameManager::instance->designTest) {
        engine::log_warning("GAME MANAGER - DESIGN TEST ENVIRONMENT");
        TrackedInfos::instance->firstRun = false;
        TrackedInfos::instance->SetTutorialPhase(GameManager::instance->debugParams.forcedTutorialPhase);
        engine::load_scene("Game");
    } else if (!leaving_.running()) {
        // The handle is kept so that a second press during the fade does not start another fade
        // and scene load.
        leaving_ = start_routine(TPlay());
    }
}

engine::Routine GUI_Pregame::TPlay() {
    co_await FadeEffectManager::FadeEffect(engine::Color::black, 0.2f, true);
    vexo::FrontEnd::instance()->hide_tab();
    // A saved phase of LEVEL_0 leads to Intro with the music faded out; any other phase goes
    // straight to Game and clears the first-run flag.
    if (TrackedInfos::instance->GetSavedTutorialPhase() != TutorialPhase::LEVEL_0) {
        engine::load_scene("Game");
        TrackedInfos::instance->SetFirstRun(false);
    } else {
        AudioManager::I()->FadeOutMusic();
        engine::load_scene("Intro");
    }
}

void GUI_Pregame::describe(engine::Describe<GUI_Pregame>& type) {
    type.field("playButton", &GUI_Pregame::playButton);
    type.method("Play", &GUI_Pregame::Play);
}
ENGINE_TYPE(GUI_Pregame);

}  // namespace game
