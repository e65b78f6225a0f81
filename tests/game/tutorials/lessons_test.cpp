/*
 * Plays the game's own lessons in the menu and in levels. Each test puts the saved progress into a
 * given state, then opens the menu or starts a level, and watches the overlay, the phase, the log
 * or the hint reminder. The tests on OnEveryScreen measure the overlay's opening against a real
 * button at three screen sizes; the others follow phases and counts through whole levels. Progress
 * is set before the scene it should affect is opened.
 */
#include "engine/input/screen.h"
#include "engine/ui/graphic.h"
#include "game/tutorials/hint_reminder_popup_manager.h"
#include "tests/game/tutorials/lesson_test.h"

namespace {

using game::TutorialPhase;
using support::logged;

class Lessons : public support::LessonTest {
protected:
    /// The opening holds all of an object of the menu's canvas, and lies within `slack` canvas units of it.
    void expect_opening_on(std::string_view path, float slack = 40) {
        // A fatal failure here leaves this helper alone and the calling test runs on, so the path
        // is printed to tell the openings apart.
        ASSERT_TRUE(run_until([] { return shown(overlay().maskAreaRect); }, 3)) << path;
        run_for(1);
        const engine::Rect opening = overlay().maskAreaRect->screen_rect();
        const engine::Rect target = menu().object().find(path)->get<engine::ui::Box>()->screen_rect();
        // Slack is given for a canvas 1080 units high: on a screen of 720 pixels, 40 units allow
        // about 26.7 pixels.
        const float pixels = static_cast<float>(engine::Screen::height()) / 1080;
        // Both differences are positive where the opening reaches beyond the target, so the
        // smaller one proves cover and the larger one a close fit.
        for (const engine::Vec2 margin : {target.min() - opening.min(), opening.max() - target.max()}) {
            EXPECT_GE(std::min(margin.x, margin.y), 0) << path;
            EXPECT_LE(std::max(margin.x, margin.y), slack * pixels) << path;
        }
    }
};

class OnEveryScreen : public Lessons, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The base constructor has already opened a menu at the earlier size, so each test opens the
    // menu again or starts a level.
    OnEveryScreen() { engine::Screen::set_size(GetParam().first, GetParam().second); }
};

TEST_P(OnEveryScreen, TheMenusOpeningsSitOnTheirButtons) {
    progress().tutorialPhase = TutorialPhase::MAIN_MENU;
    open_menu();
    expect_opening_on("Environments/Cards/Gateway");
    menu().SelectEnvironment(0);
    ASSERT_TRUE(reaches("Choose level", 2));
    expect_opening_on("Levels/Carousel/Button Level 1");
}

TEST_P(OnEveryScreen, ColouringIsOfferedWhileThereIsSomethingToColourAndNothingColoured) {
    const auto offered = [&](int unlocked, int coloured) {
        progress().envElementsUnlocked[0] = unlocked;
        progress().customizedElements = coloured;
        open_menu();
        menu().SelectEnvironment(0);
        return reaches("colouring");
    };
    // The case that is offered comes last, because the opening is then measured on the step it
    // leaves current.
    EXPECT_FALSE(offered(0, 0));
    EXPECT_FALSE(offered(1, 1));
    ASSERT_TRUE(offered(1, 0));
    expect_opening_on("Levels/Colour");
}

TEST_P(OnEveryScreen, TheLevelsOpeningsSitOnTheHud) {
    progress().tutorialPhase = TutorialPhase::PAUSE;
    start_level(0, 1);
    expect_opening_on("HUD/Pause");

    progress().tutorialPhase = TutorialPhase::HINT;
    start_level(0, 3);
    expect_opening_on("HUD/Bananas", 70);

    start_level(0, 0, true);
    expect_opening_on("HUD/Arcade", 260);  // With the poacher on top.

    // The phase is still HINT here; what differs from the start above is the difficulty, the level
    // and leaving arcade.
    progress().gameDifficulty = game::GameDifficulty::Hard;
    start_level(0, 6);
    expect_opening_on("HUD/Clock", 60);
}

INSTANTIATE_TEST_SUITE_P(Lessons, OnEveryScreen,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}));

TEST_F(Lessons, EachLevelPassesItsPhaseWhenItIsWonAndNotWhenItIsLost) {
    using enum TutorialPhase;
    struct Link {
        int environment, level;
        TutorialPhase next;
    };
    connect();
    progress().tutorialPhase = LEVEL_1;
    // Each row starts in the phase the row before it ended in, beginning with LEVEL_1, so rows
    // cannot be reordered or dropped alone.
    for (const Link& link : {Link{0, 0, PAUSE},
                             {0, 1, LEVEL_3},
                             {0, 2, HINT},
                             {0, 3, LEVEL_5},
                             {0, 4, LEVEL_6},
                             {0, 5, LEVEL_11},
                             {1, 0, LEVEL_16},
                             {1, 5, LEVEL_21},
                             {2, 0, COMPLETED}}) {
        SCOPED_TRACE(fmt::format("{}/{}", link.environment, link.level));
        const TutorialPhase before = progress().tutorialPhase;
        start_level(link.environment, link.level);
        run_for(0.5);
        levels().LevelFailed(false);
        run_for(0.2);
        ASSERT_EQ(progress().tutorialPhase, before);

        start_level(link.environment, link.level);
        run_for(0.5);
        // The PAUSE level gets a resume and the HINT level a press of cross before time runs on to
        // the winning hit.
        if (before == PAUSE) game::GameManager::instance->onResume();
        if (before == HINT) board().press(sim::Button::cross);
        run_for(6);
        levels().onHit(*level().interactionSequence.front());
        levels().CheckLevelCompletion();
        run_for(0.3);
        ASSERT_EQ(progress().tutorialPhase, link.next);
    }
}

// Attempts 0 and 1 both show the arcade lesson, and attempt 1 completes the level, so attempt 2
// shows none: two exits. Hard exits in attempt 0 alone.
TEST_F(Lessons, HardIsTaughtOnceAndArcadeUntilOneIsCompleted) {
    progress().gameDifficulty = game::GameDifficulty::Hard;
    for (int attempt = 0; attempt < 3; ++attempt) {
        start_level(0, 0, true);
        run_for(10);
        if (attempt == 1) levels().CheckLevelCompletion();
    }
    EXPECT_EQ(logged("Tutorial: exiting hard"), 1);
    EXPECT_EQ(logged("Tutorial: exiting arcade"), 2);
}

TEST_F(Lessons, TheHintReminderKeepsOutOfArcadeAndTheFirstLessonsAndGoesWithItsLevel) {
    const auto reminder = engine::find_component<game::HintReminderPopupManager>();
    const auto reminds = [&](TutorialPhase phase, bool arcade) {
        progress().tutorialPhase = phase;
        progress().hintCurrency = 1;
        start_level(0, 0, arcade);
        // The level gets one hint and the child one banana before Init, so that a refusal comes
        // from the phase or from arcade.
        level().hintSequence = {level().object()};
        reminder->Init();
        return run_until([&] { return reminder->object().child(0).active(); }, 26);
    };
    EXPECT_FALSE(reminds(TutorialPhase::COMPLETED, true));
    EXPECT_FALSE(reminds(TutorialPhase::LEVEL_3, false));
    EXPECT_FALSE(reminds(TutorialPhase::HINT, false));
    hub().settings().set_handed(vexo::Nubo::Handed::LEFT);
    EXPECT_TRUE(reminds(TutorialPhase::LEVEL_6, false));
    EXPECT_EQ(reminder->imageToChange->sprite, reminder->leftButtonSprite);
    // It stays for its time on screen and not a frame longer, at a rate whose frames add up to that exactly.
    engine::Clock::set_frame_rate(64);
    // The bound of 640 frames ends the loop if the popup never closes, and the count then fails
    // unless it is due to last ten seconds.
    int frames = 0;
    for (; reminder->object().child(0).active() && frames < 64 * 10; ++frames) step();
    EXPECT_EQ(frames, reminder->onScreenTime * 64);

    levels().ExitLevel();
    step(3);
    EXPECT_FALSE(reminder->object().child(0).active());
}

}  // namespace
