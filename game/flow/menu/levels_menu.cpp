/*
 * Leads the player through the choice of environment, the choice of level, customizing and play,
 * by switching panels and setting the GameManager state. Most steps go through PlayAnimTransition,
 * whose listener does the next step once the clip has run its length; others change the panels
 * behind a black fade. Back and GoBack choose their way by the current state, so each screen must
 * set its state on entry. disableButtons and animTransitionActive hold off clicks while a change
 * is under way. Callers outside reach the menu through `instance`, which several methods check
 * first.
 */
#include "game/flow/menu/levels_menu.h"
#include "game/flow/colouring/gui_ar_game.h"
#include "game/flow/colouring/gui_setup_customize_selection.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/challenges/gui_main_challenge.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/scroll_list.h"
#include "game/flow/popups/gui_level_complete.h"
#include "game/flow/popups/gui_level_recap.h"
#include "game/flow/popups/gui_pause.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/flow/transformation/transformation_screen.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/led_matrix_reset.h"
#include "game/tutorials/tutorial_manager.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/shell/leds/vexo_leds.h"
#include "vexo/shell/widgets/button_controller.h"
#include "vexo/shell/widgets/generic_game_popup.h"
#include "vexo/shell/widgets/rotation_setter.h"

namespace game {
namespace {

// Await the covering fade before changing panels, or the change is seen. The uncovering one can be
// left to run by itself.
engine::RoutineHandle fade_black(bool cover) {
    return FadeEffectManager::FadeEffect(engine::Color::black, 0.2f, cover);
}

void set_active(std::initializer_list<engine::Ref<engine::Object>> panels, bool active) {
    for (const auto& panel : panels) {
        // Panels that are not set are skipped, so a scene may do without them.
        if (panel) panel->set_active(active);
    }
}

}  // namespace

void Levels_Menu::describe(engine::Describe<Levels_Menu>& type) {
    type.field("transitions", &Levels_Menu::transitions);
    type.field("onEndAnimation", &Levels_Menu::onEndAnimation);
    type.field("env_selection_ui", &Levels_Menu::env_selection_ui);
    type.field("env_button_content", &Levels_Menu::env_button_content);
    type.field("level_button_template", &Levels_Menu::level_button_template);
    type.field("arcade_level_button_template", &Levels_Menu::arcade_level_button_template);
    type.field("levelScrollList", &Levels_Menu::levelScrollList);
    type.field("levels_buttons_container", &Levels_Menu::levels_buttons_container);
    type.field("level_selection_ui", &Levels_Menu::level_selection_ui);
    type.field("level_ingame_ui", &Levels_Menu::level_ingame_ui);
    type.field("challenge_ui", &Levels_Menu::challenge_ui);
    type.field("challenge_button", &Levels_Menu::challenge_button);
    type.field("menu_hint_ui", &Levels_Menu::menu_hint_ui);
    type.field("challengeHintPos", &Levels_Menu::challengeHintPos);
    type.field("hintText", &Levels_Menu::hintText);
    type.field("ingameHintText", &Levels_Menu::ingameHintText);
    type.field("back_button", &Levels_Menu::back_button);
    type.field("transition", &Levels_Menu::transition);
    type.field("ui_camera", &Levels_Menu::ui_camera);
    type.field("ar_capturing_ui", &Levels_Menu::ar_capturing_ui);
    type.field("gui_argame", &Levels_Menu::gui_argame);
    type.field("genericGamePopup", &Levels_Menu::genericGamePopup);
    type.field("guiPause", &Levels_Menu::guiPause);
    type.field("customize_choice", &Levels_Menu::customize_choice);
    type.property("animTransitionActive", &Levels_Menu::animTransitionActive);
    type.method("SelectEnvironment", &Levels_Menu::SelectEnvironment);
    type.method("TSelectEnvironment", &Levels_Menu::TSelectEnvironment);
    type.method("TLoadAreaSelection", &Levels_Menu::TLoadAreaSelection);
    type.method("SwitchDifficulty", &Levels_Menu::SwitchDifficulty);
    type.method("ShowChallenges", &Levels_Menu::ShowChallenges);
    type.method("CustomizeElements", &Levels_Menu::CustomizeElements);
    type.method("go_to_ar_acquisition", &Levels_Menu::go_to_ar_acquisition);
    type.method("BackFromAR", &Levels_Menu::BackFromAR);
    type.method("Back", &Levels_Menu::Back);
    type.method("OnTransitionStart", &Levels_Menu::OnTransitionStart);
    type.method("OnTransitionEnd", &Levels_Menu::OnTransitionEnd);
    type.method("OnOutBoundInside", &Levels_Menu::OnOutBoundInside);
    type.method("OnOutBoundOutside", &Levels_Menu::OnOutBoundOutside);
    type.method("InitMenu", &Levels_Menu::InitMenu);
    type.method("EnableUICamera", &Levels_Menu::EnableUICamera);
    type.method("EnableCommonUI", &Levels_Menu::EnableCommonUI);
}
ENGINE_TYPE(Levels_Menu);

// The first menu keeps the place; a later one leaves `instance` as it is.
void Levels_Menu::on_create() {
    if (!instance) instance = this;
}

void Levels_Menu::on_enable() { EnableUICamera(true); }

void Levels_Menu::on_start() { InitMenu(); }

void Levels_Menu::PlayAnimTransition(std::string name, Action listener) {
    engine::log_info("Animation Play {}", name);
    // Without a menu nothing plays and the listener is never called. Name and listener are moved
    // into the routine, which goes on after this call has returned.
    if (instance) instance->start_routine(instance->run_transition(std::move(name), std::move(listener)));
}

engine::Routine Levels_Menu::run_transition(std::string name, Action listener) {
    // A count and not a flag, because transitions may overlap: when the first of two ends, 1 is
    // left.
    ++transitions_playing_;
    transitions->play(name);
    const engine::AnimationClip* clip = transitions->find_clip(name);
    // An unknown clip waits for no time, so its listener still runs and the flow does not get
    // stuck.
    co_await engine::seconds(clip ? clip->length : 0);
    engine::log_info("Animation End {}", name);
    --transitions_playing_;
    // Without a listener the animator stays in its last state, and onEndAnimation is not raised.
    if (!listener) co_return;
    // Another transition may have begun during the wait; then its state is left alone.
    if (transitions->state() == name) transitions->play("Wait");
    onEndAnimation();
    listener();
}

// Puts the menu into its starting state and picks one of three ways: the first tutorial level, the
// level named in the debug parameters, or the choice of environment. The tutorial goes before the
// design test.
void Levels_Menu::InitMenu() {
    LEDMatrixReset::ResetLed();
    set_active(
        {level_ingame_ui, level_selection_ui, challenge_ui, customize_choice, menu_hint_ui, transition->object()},
        false);
    LevelManager::instance->transition = transition;

    if (TutorialManager::CurrentPhase() == TutorialPhase::LEVEL_0) {
        Close();
        LoadLevelTutorial();
    } else if (GameManager::instance->designTest) {
        start_design_test();
    } else {
        LoadAreaSelection(true);
    }
}

void Levels_Menu::start_design_test() {
    const DebugParams& wanted = GameManager::instance->debugParams;
    Close();
    GoInGame();
    // The debug parameters count from 1, the indexes from 0: environment 1 and level 3 become 0
    // and 2.
    LevelManager::LoadEnv(wanted.environment - 1);
    start_routine(EnviromentLoader::instance->LoadEnviroment(
        [level = wanted.level - 1] { LevelManager::LoadLevel(level, true); }, {}, true));
}

void Levels_Menu::LoadLevelTutorial() {
    EnableCommonUI(false);
    const auto place = [] {
        LevelManager::LoadCurrentLevel(false);
        AudioManager::I()->Music("Music_InGame_Env1");
    };
    // The level starts with its transformation, whose end goes in-game: until then the screen asks for the toy.
    const auto uncovered = [] {
        if (instance && GameManager::activeState != GameState::TRANSFORMATION) instance->GoInGame();
    };
    // The routine runs on GameManager and not on the menu, and its callbacks capture nothing; that
    // is why `uncovered` looks up `instance` when it is called.
    GameManager::instance->start_routine(EnviromentLoader::instance->LoadEnviroment(place, uncovered, false));
}

void Levels_Menu::LoadAreaSelection(bool fadeIn) {
    if (fadeIn) fade_black(false);
    GameManager::ChangeState(GameState::ENV_SELECTION);
    if (genericGamePopup) genericGamePopup->Close();
    for (const auto& button : env_button_content->children()) {
        // With Environments() at 2, the buttons at 0 and 1 are open and the rest are locked.
        const bool unlocked = button->sibling_index() < LevelManager::Environments();
        button->find("EnvLocked")->set_active(!unlocked);
        button->get<engine::ui::Button>()->set_enabled(unlocked);
        if (const auto animation = button->get<vexo::ButtonController>()) animation->set_enabled(unlocked);
    }
    level_selection_ui->set_active(false);
    env_selection_ui->set_active(true);
    // Also brings back the challenge and back buttons, which Close may have hidden, and hides the
    // hint counter.
    UpdateNotificationsUI();
    PlayAnimTransition("EnvironmentSelectionIn", [this] {
        NotificationSystem::StartNotifications();
        // Clicks count again only after the entry animation. Back sets the flag when it leaves the
        // level selection.
        disableButtons = false;
    });
}

engine::Routine Levels_Menu::TLoadAreaSelection() {
    co_await fade_black(true);
    // The call starts the uncovering fade itself, so none follows here.
    LoadAreaSelection(true);
}

void Levels_Menu::SelectEnvironment(int envIndex) {
    if (disableButtons || animTransitionActive()) return;
    PlayAnimTransition("EnvironmentSelectionOut", [this, envIndex] {
        // The environment comes first, because LoadLevelSelection takes its levels from
        // LevelManager and the buttons read envIndex.
        LevelManager::LoadEnv(envIndex);
        LoadLevelSelection(true);
    });
}

// Does the same as SelectEnvironment, but behind a black fade instead of the leaving animation,
// and without asking whether clicks are held off.
engine::Routine Levels_Menu::TSelectEnvironment(int envIndex) {
    co_await fade_black(true);
    LevelManager::LoadEnv(envIndex);
    LoadLevelSelection(true);
    fade_black(false);
}

void Levels_Menu::LoadLevelSelection(bool doAnimation) {
    GameManager::ChangeState(GameState::LVL_SELECTION);
    env_selection_ui->set_active(false);
    level_selection_ui->set_active(true);
    const std::span levels = LevelManager::AllLevels();
    // A copy for the carousel, which makes one normal button for each of these.
    levels_templates.assign(levels.begin(), levels.end());
    if (levels.empty()) {
        // The buttons of the previous environment must not stay. The panel is open by now, but it
        // stays empty and no animation plays.
        for (const auto& button : levels_buttons_container->children()) engine::destroy(button);
        return engine::log_error("No levels for this environment!");
    }
    RefreshLevels();
    if (doAnimation) PlayAnimTransition("LevelSelectionIn");
}

void Levels_Menu::SwitchDifficulty() {
    TrackedInfos& progress = *TrackedInfos::instance;
    progress.gameDifficulty = progress.is_hard() ? GameDifficulty::Easy : GameDifficulty::Hard;
    // The subscribers read is_hard(), so the new difficulty is set before they are called.
    // NuboSave comes after them, because refreshing the arcade buttons can raise the unlocked
    // count.
    OnGameDifficultyChange();
    progress.NuboSave();
}

void Levels_Menu::ShowLevelRecap(int index, bool isArcade) {
    if (animTransitionActive()) return;
    // Normal and arcade levels both count from 0, so the index alone does not tell which one is
    // meant.
    TrackedInfos::instance->isArcadeLevel = isArcade;
    PlayAnimTransition("LevelRecupIn");
    GUI_LevelRecap::Show(index);
}

void Levels_Menu::ShowChallenges() {
    PlayAnimTransition("PopupChallengeIn");
    // The hint counter moves into the popup and is shown there.
    MoveHintUI(*challengeHintPos);
}

// Goes one screen back: from the environments to the scene "Pregame", from customizing to the
// levels, and from any other state to the environments. An open challenge popup is closed first.
void Levels_Menu::Back() {
    if (challenge_ui->active()) GUI_MainChallenge::instance->Close();
    EnableCommonUI(true);
    EnableUICamera(true);
    level_ingame_ui->set_active(false);
    if (GameManager::activeState == GameState::ENV_SELECTION) {
        vexo::HubFields::isInGame = false;
        GameManager::LoadScene("Pregame");
    } else if (GameManager::activeState == GameState::AR) {
        set_active({ar_capturing_ui}, false);
        PlayAnimTransition("SelectCustomPopupOut");
        // No entry animation here, as the leaving animation of the popup has only just begun.
        LoadLevelSelection(false);
    } else if (!std::exchange(disableButtons, true)) {
        // Only the first press gets here, since the condition sets disableButtons as it tests it.
        // LoadAreaSelection releases it when its own animation ends.
        PlayAnimTransition("LevelSelectionOut", [this] { LoadAreaSelection(true); });
    }
}

// Clears the screen for play. Back turns the camera and the common buttons on again.
void Levels_Menu::Close() {
    set_active({env_selection_ui, level_selection_ui}, false);
    EnableUICamera(false);
    EnableCommonUI(false);
}

void Levels_Menu::ShowTransformation() {
    if (!instance) return;
    // The toy must be known before Init, so it is looked up first.
    instance->FindCatapultObject();
    instance->EnableCommonUI(false);
    instance->transition->Init();
}

void Levels_Menu::FindCatapultObject() {
    // Looked up only once, so startParent stays the parent the catapult had then, even if it hangs
    // elsewhere later.
    if (transition->finalToy || catapult) return;
    catapult = Catapult::instance;
    // Without a catapult finalToy stays null, and the transformation steps below leave the toy
    // out.
    if (!catapult) return;
    transition->finalToy = catapult->object();
    startParent = catapult->object().parent();
}

void Levels_Menu::OnTransitionStart() {
    // While this state lasts, GoBack does nothing and the tutorial's loader does not go in-game
    // early.
    GameManager::ChangeState(GameState::TRANSFORMATION);
    if (transition->finalToy) transition->finalToy->set_local_scale(engine::Vec3::one);
    transition->vfxPointerGround->set_active(true);
    level_ingame_ui->set_active(false);
}

void Levels_Menu::OnTransitionEnd() {
    if (const auto toy = transition->finalToy) {
        toy->set_parent(startParent);
        // Set after the parent, so that the scale of one holds under startParent.
        toy->set_local_scale(engine::Vec3::one);
    }
    transition->object().set_active(false);
    show_play();
    if (catapult) catapult->FirstLoading();
}

// Enters play without a transformation. OnTransitionEnd shares show_play with it but leaves the
// hint counter and the common buttons as they are.
void Levels_Menu::GoInGame() {
    show_play();
    menu_hint_ui->set_active(false);
    EnableCommonUI(false);
}

void Levels_Menu::show_play() {
    GameManager::ChangeState(GameState::IN_GAME);
    if (vexo::VexoLEDs::instance) vexo::VexoLEDs::instance->PlaySequence(vexo::LedEffect::FollowMag);
    level_ingame_ui->set_active(true);
}

void Levels_Menu::OnOutBoundOutside() {
    // Leaving the bounds counts only in a started game, while coming back closes the popup in any
    // case.
    if (GameManager::IsGameStarted()) genericGamePopup->Open();
}

void Levels_Menu::OnOutBoundInside() { genericGamePopup->Close(); }

void Levels_Menu::PauseGame() {
    if (!instance) return;
    PlayAnimTransition("PopupPauseIn");
    instance->guiPause->ShowPauseScreen();
}

void Levels_Menu::ShowLevelResult(int index) {
    // Waits frame by frame until no transition runs, so that the result does not cut into one.
    start_routine([this, index]() -> engine::Routine {
        while (animTransitionActive()) co_await engine::next_frame();
        PlayAnimTransition("LevelCompleteIn");
        GUI_LevelComplete::Show(index);
    });
}

void Levels_Menu::GoBack() {
    // Refused during the transformation, because the toy gets its parent back only in
    // OnTransitionEnd.
    if (!instance || GameManager::activeState == GameState::TRANSFORMATION) return;
    LevelManager::instance->ExitLevel();
    instance->Back();
}

void Levels_Menu::CustomizeElements() {
    // With this state, Back returns to the levels instead of the environments.
    GameManager::ChangeState(GameState::AR);
    if (vexo::RotationSetter::I) vexo::RotationSetter::I->LockRotation();
    engine::log_info("CUSTOMIZE {}", LevelManager::CurrentEnv());
    customize_choice->get<GUI_SetupCustomizeSelection>()->SetupButtons();
    EnableUICamera(true);
    set_active({ar_capturing_ui}, false);
    // go_to_ar_acquisition hides these panels, and BackFromAR relies on this method to bring them
    // back.
    set_active({challenge_button, level_selection_ui}, true);
    PlayAnimTransition("SelectCustomPopupIn");
}

void Levels_Menu::go_to_ar_acquisition(int i) {
    TrackedInfos::instance->envElementIndex = i;
    start_routine([this, i]() -> engine::Routine {
        co_await fade_black(true);
        set_active({level_selection_ui, menu_hint_ui, challenge_button}, false);
        set_active({ar_capturing_ui}, true);
        // Elements are numbered through all environments: element 1 of environment 2 is 1 plus
        // twice elements_each.
        gui_argame->SetARObject(i + TrackedInfos::elements_each * TrackedInfos::instance->envIndex);
        gui_argame->init();
        EnableUICamera(false);
        set_active({customize_choice, back_button}, false);
        vexo::FrontEnd::instance()->hide_tab();
        PlayAnimTransition("SelectCustomPopupOut");
        fade_black(false);
    });
}

void Levels_Menu::BackFromAR() {
    start_routine([this]() -> engine::Routine {
        co_await fade_black(true);
        CustomizeElements();
        fade_black(false);
        // Comes after CustomizeElements, which locks the rotation again.
        if (vexo::RotationSetter::I) vexo::RotationSetter::I->UnlockRotation();
    });
}

// Writes the same count into the menu's text and the in-game one, so call it after hintCurrency
// has changed.
void Levels_Menu::UpdateHintUI() {
    if (!instance) return;
    const std::string bananas = std::to_string(TrackedInfos::instance->hintCurrency);
    instance->hintText->set_text(bananas);
    instance->ingameHintText->set_text(bananas);
}

void Levels_Menu::HintAmmountWarning() {
    if (GUI_InGameHUD::I) GUI_InGameHUD::I->PlayNotBanana();
}

// Does more than its name says: it also shows the common buttons and hides the hint counter.
void Levels_Menu::UpdateNotificationsUI() {
    if (!instance) return;
    instance->RefreshNotificationsNumber();
    instance->EnableCommonUI(true);
    instance->menu_hint_ui->set_active(false);
}

void Levels_Menu::RefreshNotificationsNumber() {
    const int unread = ChallengeSystem::instance->UnreadChallenges() + ChallengeSystem::instance->UnreadAchievements();
    const auto light = challenge_button->find("Light");
    challenge_button->find("Neutral")->set_active(unread <= 0);
    light->set_active(unread > 0);
    // With nothing unread the light has just been turned off, and a search that passes over
    // inactive objects would miss its text.
    light->get_in_children<engine::ui::Text>(engine::Inactive::include)->set_text(std::to_string(unread));
}

void Levels_Menu::MoveHintUI(engine::Object& newParent) {
    menu_hint_ui->set_parent(newParent, engine::Keep::local_pose);
    // The offset from the old parent is cleared, so the counter sits right on the new parent's
    // anchor.
    menu_hint_ui->get<engine::ui::Box>()->set_anchored_position({});
    // The count is brought up to date before the counter appears.
    UpdateHintUI();
    menu_hint_ui->set_active(true);
}

void Levels_Menu::EnableCommonUI(bool enable) {
    engine::log_info("ENABLE COMMON UI {}", enable ? "True" : "False");
    set_active({challenge_button, back_button}, enable);
}

// Switches the camera's whole object, and with it whatever hangs below.
void Levels_Menu::EnableUICamera(bool enable) { ui_camera->object().set_active(enable); }

}  // namespace game
