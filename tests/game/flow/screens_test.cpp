/*
 * Plays the game's screens without a player: each test loads a scene or starts a level through the
 * fixture, calls the screens' singletons as a button would, lets time pass with `step` and
 * `run_for`, and reads back what texts, images and animators show. Time moves only in those calls
 * and in `run_until`, so the order of calls and waits is part of each expectation. Where a
 * duration matters, a test samples just before and just after the change, which leaves the exact
 * moment a little room.
 */
#include "engine/animation/animator.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/menu/environment_switch.h"
#include "game/flow/popups/gui_pause.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/transformation/error_popup_manager.h"
#include "game/flow/transformation/transformation_screen.h"
#include "tests/game/game_test.h"
#include "vexo/hub/challenges/parental_notification_manager.h"

namespace game {
namespace {

using ScreensTest = support::GameTest;

// The three requests come before "Game" is loaded, so they have to be kept until the menu can show
// them, in the order they were made.
TEST_F(ScreensTest, NoticesWaitForTheMenuAndADoubleTapSkipsNone) {
    for (const char* title : {"First", "Second", "Third"}) NotificationSystem::RequestNotification(title, "");
    open_menu();
    NotificationSystem& notices = *NotificationSystem::instance;
    for (const char* title : {"First", "Second", "Third"}) {
        EXPECT_TRUE(notices.textPopup->active());
        EXPECT_EQ(notices.titleTxtPopup->text(), title);
        notices.CloseNotification();
        // The second tap comes with no time between. If it closed the next notice too, the
        // following round would find "Third" where "Second" is due.
        notices.CloseNotification();
        run_for(1);
    }
    EXPECT_FALSE(notices.textPopup->active());
    // By now the queue has run dry, so this checks that showing the last notice does not stop the
    // system from starting again.
    NotificationSystem::RequestNotification("Later", "");
    NotificationSystem::StartNotifications();
    run_for(1);
    EXPECT_TRUE(notices.textPopup->active()) << "one that comes after the others were closed";
    EXPECT_EQ(notices.titleTxtPopup->text(), "Later");
}

TEST_F(ScreensTest, LeavingPlayEndsItsSessionWithTheLevelsUnlockedAndParentsAnswersShowOnlyInTheMenus) {
    start_level(0, 0);
    const auto answers = spawn("use: shell/reaction")->get<vexo::ParentalNotificationManager>();
    // The three counts add up to 16, yet the log is expected to say 15, so the progress it reports
    // is not their plain sum.
    progress().envsUnlocked = 2;
    progress().envLevelsUnlocked = {11, 4, 1};
    // No time passes: each session that ends began at this moment.
    const std::string session = fmt::format("Tracked playsession from {0} to {0}", vexo::Dates::get_now_date());

    using enum GameState;
    struct Change {
        GameState state;
        bool answers_shown, can_pause;
        int sessions_ended;
    };
    // Each row starts from the state that the row before it left, so the order matters. The last
    // column is a running total: it grows when play is left, for PAUSE, END_LEVEL and GAME_OVER,
    // and stays put on the way back from PAUSE or between menus.
    for (const auto [state, shown, can_pause, ended] : {Change{IN_GAME, false, true, 0},
                                                        {PAUSE, false, true, 1},
                                                        {IN_GAME, false, true, 1},
                                                        {END_LEVEL, false, false, 2},
                                                        {LVL_SELECTION, true, true, 2},
                                                        {ENV_SELECTION, true, true, 2},
                                                        {TRANSFORMATION, false, false, 2},
                                                        {IN_GAME, false, true, 2},
                                                        {GAME_OVER, false, false, 3}}) {
        SCOPED_TRACE(engine::encode(state).as_text());
        // Set again for each row, so that a false afterwards can only come from this change of
        // state and not from an earlier one.
        GameManager::instance->canPause = true;
        GameManager::ChangeState(state);
        EXPECT_EQ(answers->CanShowNotification(), shown);
        EXPECT_EQ(GameManager::instance->canPause, can_pause);
        EXPECT_EQ(support::logged("Tracked progress: 15/30"), ended);
        EXPECT_EQ(support::logged(session), ended);
    }
}

TEST_F(ScreensTest, ThePoacherHasAMoodForEveryScore) {
    struct Case {
        int score, most;
        const char* mood;
    };
    start_level(0, 0, true);
    // 49 of 100 is 1.96 quarters and gives "Idle 1", so a quarter counts only once it is full. A
    // maximum of 0 must give the calm mood rather than a division by it, and 250 of 100 stays at
    // the last mood.
    for (const auto [score, most, mood] :
         {Case{49, 100, "Idle 1"}, {5, 0, "Idle 0"}, {1, 1, "Idle 4"}, {100, 100, "Idle 4"}, {250, 100, "Idle 4"}}) {
        levels().currentArcadeScore = score;
        level().levelParams.arcadeModeParameters.maxArcadeScore = most;
        GUI_PoacherController::I->Endgame();
        EXPECT_EQ(GUI_PoacherController::I->anim->state(), mood) << score << " of " << most;
    }
    // The next arcade level begins with a calm poacher.
    GUI_PoacherController::I->ResetAnimator();
    step();
    EXPECT_EQ(GUI_PoacherController::I->anim->state(), "Idle 0");
}

TEST_F(ScreensTest, TheHudAndThePausePopupOutliveTheirLevel) {
    start_level(0, 0, true);
    // The pause popup and the poacher now have no level to read from. The calls below pass by
    // getting through without one, and the count of balls falls back to "0".
    engine::destroy_now(level().object());
    Levels_Menu::PauseGame();
    GUI_PoacherController::I->Endgame();
    run_for(1);
    EXPECT_EQ(GUI_Pause::instance->ballsFired->text(), "0");
}

TEST_F(ScreensTest, QuittingFromThePauseGoesThroughBlackToTheMenu) {
    start_level(0, 0);
    Levels_Menu::PauseGame();
    run_for(1);
    GUI_Pause::instance->QuitGame();
    // This reference is read until the end of the test, so the curtain has to outlive the change
    // from level to menu.
    const engine::ui::Image& curtain = *FadeEffectManager::instance->fadeImage;
    // The samples fall at 0.1, 0.45 and 1.95 s after quitting: half dark on the way in, half dark
    // on the way out, then switched off.
    run_for(0.1);
    EXPECT_NEAR(curtain.color.a, 0.5, 0.1) << "it darkens as the popup goes";
    EXPECT_TRUE(curtain.enabled());
    run_for(0.35);
    EXPECT_NEAR(curtain.color.a, 0.5, 0.1) << "and the menu comes out of the black";
    run_for(1.5);
    EXPECT_FALSE(curtain.enabled());
}

TEST_F(ScreensTest, TheTransformationEndsWithoutATwinToShow) {
    open_menu();
    connect();
    board().set_toy(sim::ToyPose{{0, 1, 0}, -90, 45});
    board().set_tag(sim::catapult_tag);
    Levels_Menu::ShowTransformation();
    EXPECT_EQ(support::logged("no finalToy"), 1);
    // The missing twin is logged at once, but the screen must still run on to its exit instead of
    // waiting for it.
    EXPECT_TRUE(run_until([] { return menu().transition->stateMenu == TransformationScreen::State::Exit; }, 15));
}

TEST_F(ScreensTest, AnEnvironmentSwitchShowsOnlyTheCurrentEnvironmentsObjectEachTimeItIsEnabled) {
    const auto scenery = spawn(R"(
        children: {Glade: {}, Core: {}, Tree: {}}
        EnvironmentSwitch: {by_environment: [Glade, Core, Tree]})");
    // Spells the children in order, a dash for each hidden one: "--Tree" means that Glade and Core
    // are off. A second one left on would add its name and fail the comparison.
    const auto shown = [&] {
        std::string names;
        for (const auto& child : scenery->children()) names += child->active() ? child->name() : "-";
        return names;
    };
    for (const auto& [environment, expected] : {std::pair{2, "--Tree"}, {0, "Glade--"}, {1, "-Core-"}}) {
        progress().envIndex = environment;
        // The scenery is already active, so it is switched off first to make the next line enable
        // it anew.
        scenery->set_active(false);
        scenery->set_active(true);
        EXPECT_EQ(shown(), expected) << environment;
    }
}

TEST_F(ScreensTest, AToysErrorSlidesInOverADimStaysTwoSecondsAndGoesEvenWhileTheGameIsPaused) {
    const auto popup = spawn("use: game/play/toy_error");
    ErrorPopupManager& errors = *popup->get<ErrorPopupManager>();
    const engine::Object& dim = errors.popupBackground->object();
    const engine::Vec2 away = errors.popup->anchored_position();
    const float dimmest = errors.backgroundColor.a;
    // With the scale at 0 the game's time stands still, so the popup has to slide and wait on time
    // that ignores the scale.
    engine::Clock::set_scale(0);
    errors.ShowNoMagnetError();
    EXPECT_TRUE(dim.active());
    EXPECT_EQ(errors.bodyText->text(), "I can't find your toy. Put it on the board!");
    // Half way at 0.15 s means a slide of about 0.3 s. In, two seconds' stay and out make 2.6 s,
    // so the popup is still there at 2.15 s and gone at 2.65 s.
    run_for(0.15);
    EXPECT_NEAR(errors.popup->anchored_position().y, away.y / 2, away.y / 10) << "half way in";
    EXPECT_NEAR(errors.popupBackground->color.a, dimmest / 2, dimmest / 10);
    run_for(2);
    EXPECT_EQ(errors.popup->anchored_position(), engine::Vec2::zero) << "still in view";
    EXPECT_EQ(errors.popupBackground->color, errors.backgroundColor);
    run_for(0.5);
    EXPECT_EQ(errors.popup->anchored_position(), away);
    EXPECT_FALSE(dim.active());

    // Hidden as it slides in, it stays hidden and still.
    errors.ShowWrongRFIDError();
    EXPECT_EQ(errors.bodyText->text(), "That's another toy. Use the catapult!");
    run_for(0.1);
    errors.Hide();
    EXPECT_FALSE(dim.active());
    const engine::Vec2 left = errors.popup->anchored_position();
    // Longer than the whole 2.6 s showing, so a slide or a timer left running by `Hide` would have
    // moved the popup or brought back the dim by then.
    run_for(3);
    EXPECT_FALSE(dim.active());
    EXPECT_EQ(errors.popup->anchored_position(), left);
    // The scale is set on the clock itself, not on this popup, so it is put back to normal here.
    engine::Clock::set_scale(1);
}

TEST_F(ScreensTest, TheIntroWarmsUpFromWhiteOverAStillOfItsFirstQuarterSecondThenPlays) {
    engine::load_scene("Boot");
    step();
    const auto film = engine::find_component<engine::VideoPlayer>();
    ASSERT_TRUE(film);
    const engine::ui::Image& backdrop = *engine::find_object("VIDEO/Bkg")->get<engine::ui::Image>();
    const engine::ui::RawImage& surface = *engine::find_object("VIDEO/Video")->get<engine::ui::RawImage>();
    const engine::Color warm = *engine::Color::parse("#fff4dc");
    run_for(0.1);
    EXPECT_EQ(backdrop.color, engine::Color::white) << "it warms up from white";
    // About 0.75 s in. The film has run its first 0.25 s and is held there while the colour takes
    // a second to change, from 0.25 to 1.25 s, so this is the middle of it.
    run_for(0.65);
    EXPECT_EQ(film->state(), engine::VideoPlayer::State::paused);
    EXPECT_NEAR(film->time(), 0.25, 0.02);
    // Blue is the channel that changes most, from 1 to 220/255 or about 0.86, so half way is about
    // 0.93.
    EXPECT_NEAR(backdrop.color.b, (1 + warm.b) / 2, 0.01) << "half way through its second of warming up";
    EXPECT_EQ(surface.color, backdrop.color);
    EXPECT_FALSE(surface.enabled());
    run_for(1);
    EXPECT_TRUE(film->playing());
    EXPECT_EQ(backdrop.color, warm) << "and is warm by then";
    // The tint must be gone from the surface once it shows the film, or it would colour the
    // picture.
    EXPECT_EQ(surface.color, engine::Color::white);
    EXPECT_TRUE(surface.enabled());
}

TEST_F(ScreensTest, TheIntrosPoacherSneaksUntilItsTimelineTellsHimToStand) {
    engine::load_scene("Intro");
    step();
    const engine::Animator& poacher = *engine::find_object("Poacher")->get<engine::Animator>();
    // The change to standing has to fall between 6 and 6.6 s after the scene has loaded.
    run_for(6);
    EXPECT_EQ(poacher.state(), "Sneak");
    run_for(0.6);
    EXPECT_EQ(poacher.state(), "Idle");
}

TEST_F(ScreensTest, TheSplashOpensTheGameAfterItsAnimation) {
    engine::load_scene("Splash");
    // The splash must last more than 2 s and have given way to "Game" by 2.5 s.
    run_for(2);
    EXPECT_EQ(engine::active_scene().name(), "Splash");
    run_for(0.5);
    EXPECT_EQ(engine::active_scene().name(), "Game");
}

}  // namespace
}  // namespace game
