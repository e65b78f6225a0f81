#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/flow/hud/gui_poacher_controller.h"
#include "game/flow/popups/gui_pause.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/transformation/transformation_screen.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using ScreensTest = support::GameTest;

TEST_F(ScreensTest, NoticesWaitForTheMenuAndADoubleTapSkipsNone) {
    for (const char* title : {"First", "Second", "Third"}) NotificationSystem::RequestNotification(title, "");
    open_menu();
    NotificationSystem& notices = *NotificationSystem::instance;
    for (const char* title : {"First", "Second", "Third"}) {
        EXPECT_TRUE(notices.textPopup->active());
        EXPECT_EQ(notices.titleTxtPopup->text(), title);
        notices.CloseNotification();
        notices.CloseNotification();
        run_for(1);
    }
    EXPECT_FALSE(notices.textPopup->active());
}

TEST_F(ScreensTest, ThePoacherHasAMoodForEveryScore) {
    struct Case {
        int score, most;
        const char* mood;
    };
    start_level(0, 0, true);
    for (const auto [score, most, mood] :
         {Case{49, 100, "Idle 1"}, {5, 0, "Idle 0"}, {100, 100, "Idle 4"}, {250, 100, "Idle 4"}}) {
        levels().currentArcadeScore = score;
        level().levelParams.arcadeModeParameters.maxArcadeScore = most;
        GUI_PoacherController::I->Endgame();
        EXPECT_EQ(GUI_PoacherController::I->anim->state(), mood) << score << " of " << most;
    }
}

TEST_F(ScreensTest, TheHudAndThePausePopupOutliveTheirLevel) {
    start_level(0, 0, true);
    engine::destroy_now(level().object());
    Levels_Menu::PauseGame();
    GUI_PoacherController::I->Endgame();
    run_for(1);
    EXPECT_EQ(GUI_Pause::instance->ballsFired->text(), "0");
}

TEST_F(ScreensTest, TheTransformationEndsWithoutATwinToShow) {
    open_menu();
    connect();
    board().set_toy(sim::ToyPose{{0, 1, 0}, -90, 45});
    board().set_tag(sim::catapult_tag);
    Levels_Menu::ShowTransformation();
    EXPECT_EQ(support::logged("no finalToy"), 1);
    EXPECT_TRUE(run_until([] { return menu().transition->stateMenu == TransformationScreen::State::Exit; }, 15));
}

TEST_F(ScreensTest, TheSplashOpensTheGameAfterItsAnimation) {
    engine::load_scene("Splash");
    run_for(2);
    EXPECT_EQ(engine::active_scene().name(), "Splash");
    run_for(0.5);
    EXPECT_EQ(engine::active_scene().name(), "Game");
}

}  // namespace
}  // namespace game
