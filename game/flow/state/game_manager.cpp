/*
 * Drives the game from the intro video to the first scene, and then through its states and pauses.
 * Every change of state made here goes through ChangeState, which also starts or stops play
 * tracking, updates whether a parent's reaction may show, and retries a failed save. The Home
 * button, the M key and a lost device all lead to PauseGame, which stops the clock and the
 * catapult. ChangeState uses TrackedInfos::instance without a test, so that component must exist
 * before the game starts.
 */
#include "game/flow/state/game_manager.h"

#include <numeric>

#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "game/flow/analytics/analytics_catapult.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/popups/gui_pause.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/tutorials/tutorial_manager.h"
#include "protocol/device.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"
#include "sdk/input/nubo_input.h"
#include "vexo/hub/analytics/data_tracker.h"
#include "vexo/hub/challenges/achievement_system_core.h"
#include "vexo/hub/challenges/parental_notification_manager.h"
#include "vexo/hub/front_end.h"
#include "vexo/shell/popups/popup_manager.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {

using engine::Color;

void DebugParams::describe(engine::Describe<DebugParams>& type) {
    type.field("environment", &DebugParams::environment);
    type.field("level", &DebugParams::level);
    type.field("disableTutorial", &DebugParams::disableTutorial);
    type.field("forcedTutorialPhase", &DebugParams::forcedTutorialPhase);
}

void RenderSprite::describe(engine::Describe<RenderSprite>& type) {
    type.field("name", &RenderSprite::name);
    type.field("path", &RenderSprite::path);
}

void GameManager::describe(engine::Describe<GameManager>& type) {
    type.field("vexoController", &GameManager::vexoController);
    type.field("renderEnv1", &GameManager::renderEnv1);
    type.field("renderEnv2", &GameManager::renderEnv2);
    type.field("renderEnv3", &GameManager::renderEnv3);
    type.field("designTest", &GameManager::designTest);
    type.field("debugParams", &GameManager::debugParams);
    type.field("canHint", &GameManager::canHint);
    type.field("canPause", &GameManager::canPause);
    type.field("onResume", &GameManager::onResume);
    type.property("activeState", [] { return activeState; });
    type.method("CheckPause", &GameManager::CheckPause);
    type.method("SetCatapultMovement", &GameManager::SetCatapultMovement);
    type.method("LoadScene", &GameManager::LoadScene);
    type.method("StartGame", &GameManager::StartGame);
    // The state is static and would otherwise carry over from the world before.
    type.on_new_world([] { activeState = GameState::ENTRY; });
}
ENGINE_TYPE(GameManager);

void GameManager::on_create() {
    if (!instance) instance = this;
    // Keeps the object of the first manager, not of this one, so a later manager's object is not
    // made persistent here.
    engine::make_persistent(instance->object());
    fadeCanvas = engine::find_object("FadeCanvas");
    if (fadeCanvas) fadeCanvas->set_active(false);
    engine::set_keep_awake(true);
    if (const auto controller = nubo::NuboHost::Instance()->GetController(0)) {
        controller->OnConnectionOpened.add(*this, &GameManager::OnConnectionOpened);
        // A connection that is already open was announced before the handler was added, so the
        // handler is called by hand.
        if (controller->IsConnected()) OnConnectionOpened();
    }
    vexo::DataTracker::I().Initialise(vexo::AchievementSystemCore::I, TrackedInfos::level_count);
    NuboInput = object().get<nubo::NuboInput>();
}

void GameManager::on_start() {
    videoCanvas = engine::find_object("VIDEO");
    // A design test goes straight to the game and drops the video. Without a design test and
    // without a video canvas, nothing here starts the game.
    if (designTest) {
        StartGame();
        engine::destroy(videoCanvas);
    } else if (videoCanvas) {
        play_intro_video();
    }
    if (const auto notifier = vexo::ParentalNotificationManager::I)
        notifier->Initialize(vexo::AchievementSystemCore::I);
}

void GameManager::update() {
    const bool home = NuboInput && NuboInput->GetButtonUp(nubo::NuboButtons::Home);
    // The key is ignored while the player types, so that an m in a text does not pause the game.
    if (home || (engine::Input::released(engine::Key::m) && !engine::Input::typing())) CheckPause();
    offer_reactions();
}

void GameManager::offer_reactions() {
    // A parent's reaction is a dialog of its own: it waits for the menus, and for the shell's popups to close, so
    // that it neither shows unseen under one nor covers its buttons.
    const auto notifier = vexo::ParentalNotificationManager::I;
    if (!notifier) return;
    const auto front_end = vexo::FrontEnd::instance();
    // A missing front end counts as closed.
    const bool may_show = IsInMenus() && !(front_end && front_end->isOpen());
    // Runs on every frame, so the notifier is told only when the answer changes.
    if (may_show != notifier->CanShowNotification()) notifier->set_CanShowNotification(may_show);
}

void GameManager::ChangeState(GameState state) {
    using enum GameState;
    engine::log_info("CURRENT STATE --> {}", engine::encode(state).as_text());
    // Pausing is only switched off here; leaving these states does not switch it on again.
    if (state == TRANSFORMATION || state == END_LEVEL || state == GAME_OVER) instance->canPause = false;

    const TrackedInfos& progress = *TrackedInfos::instance;
    // A resume into IN_GAME passes here too, so a pause ends one tracked play session and the
    // resume begins another.
    if (state == IN_GAME) {
        vexo::DataTracker::I().StartTrackingPlaySession();
        AnalyticsCatapult::MissionStarted(std::to_string(progress.GetCurrentLevelIndex()), LevelManager::GetLevelName(),
                                          TutorialManager::running());
    } else if (activeState == IN_GAME) {
        int levels = 0;
        // An environment outside the table reports -1, which counts as 0: values of 11, 4, 0 and
        // -1 add up to 15, not 14.
        for (int env = 0; env < progress.envsUnlocked; ++env) levels += std::max(progress.GetLevelsUnlocked(env), 0);
        vexo::DataTracker::I().StopTrackingPlaySession(levels);
    }
    // Assigned only now, because the branch above asks which state is being left.
    activeState = state;
    offer_reactions();
    // A pause, or a level left, is the latest moment for a save that failed.
    TrackedInfos::instance->SaveIfUnsaved();
}

void GameManager::PauseGame(bool pause, GameState nextState) {
    if (pause) {
        // A completed level cannot be paused: the state and the clock stay as they are.
        if (LevelManager::IsLevelCompleted()) return;
        ChangeState(GameState::PAUSE);
        engine::Clock::set_scale(0);
        instance->SetCatapultMovement(false);
        Levels_Menu::PauseGame();
    } else {
        // Called before the state and the clock change, so listeners still find the paused game.
        instance->onResume();
        // ENTRY stands for no change of state here: the clock and the catapult resume while the
        // active state stays.
        if (nextState != GameState::ENTRY) ChangeState(nextState);
        engine::Clock::set_scale(1);
        if (vexo::PopupManager::instance) vexo::PopupManager::instance->CloseTab();
        instance->SetCatapultMovement(true);
    }
}

void GameManager::CheckPause() {
    if (!canPause) return;
    // Works as a toggle between these two states; in any other the request is ignored.
    if (activeState == GameState::IN_GAME) {
        PauseGame(true, GameState::ENTRY);
    } else if (activeState == GameState::PAUSE) {
        GUI_Pause::ClosePauseScreen();
    }
}

void GameManager::SetCatapultMovement(bool enabled) {
    // Looked up when first needed, and again on later calls while there is none. Without a
    // controller the call has no effect.
    if (!vexoController) vexoController = engine::find_component<vexo::VexoController>();
    if (vexoController) vexoController->set_enabled(enabled);
}

const std::vector<RenderSprite>& GameManager::GetEnvironmentRenders(int envIndex) const {
    // Any index other than 0 and 1, even -1, gives the third list.
    return envIndex == 0 ? renderEnv1 : envIndex == 1 ? renderEnv2 : renderEnv3;
}

void GameManager::LoadScene(std::string_view sceneName) { engine::load_scene(sceneName); }

void GameManager::OnConnectionOpened() {
    engine::log_warning("Device reconnected.");
    const auto device = nubo::NuboHost::Instance()->GetController(0)->Nubo();
    // A USB link reports its loss on the serial thread.
    disconnection_ = device->OnDeviceDisconnected.subscribe([](DalvaneAPI::Device& lost) {
        // The name is copied into the task, because the reference to the device may no longer be
        // valid when the task runs.
        engine::post([name = lost.Name()] {
            // Tested when the task runs, as the manager may have gone since it was posted.
            if (instance) instance->OnDeviceDisconnected(name);
        });
    });
}

void GameManager::OnDeviceDisconnected(const std::string& device_name) {
    engine::log_warning("{} has been disconnected, please reconnect the device. Pause >>>>>>>>>>", device_name);
    // The routine outlives this call, so its lambda captures nothing and works with statics alone.
    start_routine([]() -> engine::Routine {
        // A pause would stall the loader behind its black screen, where nothing can resume it.
        while (EnviromentLoader::instance->loading()) co_await engine::next_frame();
        // The state is read after the wait, since the loading may have changed it.
        if (activeState == GameState::IN_GAME) PauseGame(true, GameState::ENTRY);
    });
}

void GameManager::StartGame() {
    ChangeState(GameState::ENTRY);
    LoadScene("Pregame");
}

void GameManager::play_intro_video() {
    videoBkg = videoCanvas->find("Bkg")->get<engine::ui::Image>();
    video = videoCanvas->find("Video")->get<engine::ui::RawImage>();
    video_player_ = engine::find_component<engine::VideoPlayer>();
    // Added before the video plays, so that its end cannot be missed.
    video_player_->on_end.add(*this, &GameManager::EndNuboVideo);
    video_player_->play();
    start_routine(VideoIntro());
}

engine::Routine GameManager::VideoIntro() {
    // Remembered before the next line paints both images white, because the fade ends on this
    // colour.
    const Color backdrop = videoBkg->color;
    videoBkg->color = video->color = Color::white;
    video->set_enabled(false);
    co_await engine::seconds(0.25);
    // The player has run for a quarter of a second with its picture hidden. It now holds there
    // until the fade is over.
    if (video_player_ && video_player_->playing()) video_player_->pause();
    // Counts one second down, so 1 - timer is the progress: with 0.25 left, the fade is at 0.75
    // before smoothing. The canvas is tested on each round because it can be destroyed during a
    // wait.
    for (float timer = 1; timer > 0 && videoCanvas; timer -= engine::Clock::delta()) {
        videoBkg->color = video->color = lerp(Color::white, backdrop, engine::smooth_step(0, 1, 1 - timer));
        co_await engine::end_of_frame();
    }
    // The images belong to the canvas, so without it there is nothing left to restore or play.
    if (!videoCanvas) co_return;
    videoBkg->color = backdrop;
    // The fade took the picture to the backdrop's colour as well, and white shows it untinted
    // again.
    video->color = Color::white;
    video->set_enabled(true);
    video_player_->play();
}

void GameManager::EndNuboVideo() {
    // Removed first, so that the video's end starts the closing routine once.
    video_player_->on_end.remove(*this);
    start_routine(EndVideoIntro());
}

engine::Routine GameManager::EndVideoIntro() {
    co_await engine::seconds(1);
    co_await FadeEffectManager::FadeEffect(Color::white, 0.5f, true);
    // The scene change and the removal of the canvas fall between the two fades. The manager's
    // object is persistent, so the routine can go on to the second fade after the new scene loads.
    StartGame();
    engine::destroy(videoCanvas);
    co_await FadeEffectManager::FadeEffect(Color::white, 0.5f, false);
}

}  // namespace game
