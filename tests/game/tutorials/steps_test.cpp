/*
 * Feeds small invented groups of steps through the tutorial manager and checks when each step
 * begins, ends or is dropped. A group is spawned from YAML and registers its steps, the manager
 * makes one of them current, and the tests follow its name until a timer, a trigger or the loss of
 * the level ends it. Triggers are fired by hand through the input, the board or the game's events.
 * Log counts add up over a whole test, so later expectations include earlier runs.
 */
#include "engine/render/line_renderer.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"
#include "game/tutorials/steps/tutorial_group.h"
#include "tests/game/tutorials/lesson_test.h"
#include "vexo/hub/store/saves.h"

namespace {

using game::Catapult;
using game::TutorialPhase;
using support::logged;
using Steps = support::LessonTest;

TEST_F(Steps, RunOneAtATimeInTheOrderRegisteredAndInRealTime) {
    // With game time stopped, a step timed by the game clock would never end, so reaching C shows
    // that durations use real time.
    engine::Clock::set_scale(0);
    // B has a custom trigger with no component to fire it, and Unknown a trigger value that is not
    // recognised. Both must be passed within the second allowed for reaching C, or the queue would
    // hang on them.
    teach(R"({A: {TutorialInstance: {duration: 1}}, B: {TutorialInstance: {exitTrigger: Custom}},
              Unknown: {TutorialInstance: {exitTrigger: 3}}})",
          "First");
    teach("{C: {TutorialInstance: {}}}", "Second");  // A step that says nothing lasts two seconds.
    ASSERT_TRUE(reaches("A"));
    EXPECT_TRUE(manager().isTutorialRunning);
    EXPECT_TRUE(stays("A", 0.8));
    ASSERT_TRUE(reaches("C"));
    EXPECT_EQ(logged("Tutorial: exiting B"), 1);
    EXPECT_EQ(logged("Tutorial: exiting Unknown"), 1);
    // This check and the next enclose the default length: C is still there after 1.8 seconds and
    // gone within another half.
    EXPECT_TRUE(stays("C", 1.8));
    ASSERT_TRUE(reaches("", 0.5));
    EXPECT_FALSE(manager().isTutorialRunning);
    EXPECT_FALSE(overlay().object().active());
}

TEST_F(Steps, TheQueueRunsUnlessEveryLessonHasBeenSeen) {
    struct Progress {
        TutorialPhase saved;
        bool disabled;
        int elements, coloured, arcades;
        bool hard_seen, runs;
    };
    using enum TutorialPhase;
    // The first two rows leave nothing to teach: no element is unlocked, or one is and something
    // has been coloured. The next three each leave one lesson open: colouring, arcade, Hard. In
    // the last, disableTutorial is set while the phase is MAIN_MENU, and a spawned group still
    // runs.
    for (const Progress& p : {Progress{COMPLETED, false, 0, 0, 1, true, false},
                              {COMPLETED, false, 1, 1, 1, true, false},
                              {COMPLETED, false, 1, 0, 1, true, true},
                              {COMPLETED, false, 0, 0, 0, true, true},
                              {COMPLETED, false, 0, 0, 1, false, true},
                              {MAIN_MENU, true, 0, 0, 1, true, true}}) {
        SCOPED_TRACE(fmt::format("{} elements, {} coloured, {} arcades, Hard {}seen, disabled {}", p.elements,
                                 p.coloured, p.arcades, p.hard_seen ? "" : "not ", p.disabled));
        progress().tutorialPhase = p.saved;
        game::GameManager::instance->debugParams.disableTutorial = p.disabled;
        progress().envElementsUnlocked[0] = p.elements;
        progress().customizedElements = p.coloured;
        progress().arcadeLevelCompleted[0] = p.arcades;
        progress().hardModeTutorialTriggered = p.hard_seen;
        open_menu();
        teach("{A: {TutorialInstance: {exitTrigger: Custom}}}");
        // It is enough that some step becomes current for a moment, as A has nothing to wait for
        // and passes by itself.
        EXPECT_EQ(run_until([] { return !current().empty(); }, 1), p.runs);
    }
}

TEST_F(Steps, APhaseIsPassedAndSavedOnlyWhenItChanges) {
    using enum TutorialPhase;
    // Reads the phase back from the stored save and not from memory; -1 stands for a save that is
    // absent or cannot be read.
    const auto saved_phase = [] {
        game::SerializablePlayerPrefs saved;
        return saved.read_json(hub().saves().read_save_game().value_or("")) ? saved.GetInt("TutorialPhase") : -1;
    };
    progress().tutorialPhase = LEVEL_2;
    // Passing to the phase already held writes nothing, so the save does not hold 2 yet.
    game::TutorialManager::PassPhase(LEVEL_2);
    EXPECT_NE(saved_phase(), 2);
    game::TutorialManager::PassPhase(LEVEL_3);
    EXPECT_EQ(saved_phase(), 3);

    // While tutorials are disabled, the current phase counts as COMPLETED. Passing to COMPLETED is
    // then no change and leaves LEVEL_3 in progress, and the next pass is logged as coming from
    // COMPLETED.
    game::GameManager::instance->debugParams.disableTutorial = true;
    game::TutorialManager::PassPhase(COMPLETED);
    EXPECT_EQ(progress().tutorialPhase, LEVEL_3);
    game::TutorialManager::PassPhase(LEVEL_4);
    EXPECT_EQ(saved_phase(), 4);
    // The two are LEVEL_2 to LEVEL_3 and COMPLETED to LEVEL_4; the two calls that changed nothing
    // are not logged.
    EXPECT_EQ(logged("[Tutorial] Passed from phase"), 2);
    EXPECT_EQ(logged("[Tutorial] Passed from phase COMPLETED to LEVEL_4"), 1);
}

TEST_F(Steps, AGroupRegistersOnceAndOnlyInItsPhaseAndLevel) {
    const auto group = spawn(
        "{LevelTutorialGroup: {Phase: LEVEL_2, LevelIndex: 1}, children: {A: {TutorialInstance: {duration: 0}}}}");
    // One that names no level is for the first level of the environment.
    const auto first =
        spawn("{name: First, LevelTutorialGroup: {Phase: LEVEL_3}, children: {B: {TutorialInstance: {duration: 0}}}}");
    // Switching the object off and on makes the group compare its phase and level with the
    // progress again, so the progress is set first. The result is the total of exits so far, not
    // those of this call.
    const auto runs_after_enabling = [&](TutorialPhase phase, int level, const engine::Ref<engine::Object>& which) {
        progress().tutorialPhase = phase;
        progress().levelIndex = level;
        which->set_active(false);
        which->set_active(true);
        run_for(0.3);
        return logged(fmt::format("Tutorial: exiting {}", which == group ? "A" : "B"));
    };
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_1, 1, group), 0);
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_2, 0, group), 0);
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_2, 1, group), 1);
    // The total stays at 1, since a group that has registered ignores further enabling until
    // ResetIt, after which the same call brings it to 2.
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_2, 1, group), 1);
    group->get<game::TutorialGroup>()->ResetIt();
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_2, 1, group), 2);

    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_3, 1, first), 0);
    EXPECT_EQ(runs_after_enabling(TutorialPhase::LEVEL_3, 0, first), 1);
}

TEST_F(Steps, OneTapEndsOneStep) {
    teach(R"({A: {TutorialInstance: {exitTrigger: ClickAnywhere}},
              B: {TutorialInstance: {exitTrigger: ClickAnywhere}}})");
    ASSERT_TRUE(reaches("A"));
    // Pressing does not end the step; the release does. B must then outlast that same release, or
    // one tap would run through both steps.
    engine::Input::feed_button(0, engine::PointerButton::left, true);
    EXPECT_TRUE(stays("A"));
    engine::Input::feed_button(0, engine::PointerButton::left, false);
    ASSERT_TRUE(reaches("B"));
    EXPECT_TRUE(stays("B"));
}

TEST_F(Steps, AStepOfNotificationsPassesAtOnceWhenNoneIsWaiting) {
    // The trigger refers to this button by path, so it exists before the group is spawned.
    spawn("{name: Close, Button: {}}");
    teach(R"({A: {TutorialInstance: {exitTrigger: Custom}, OnCloseNotifications: {button: //Close}},
              B: {TutorialInstance: {exitTrigger: ClickAnywhere}}})");
    EXPECT_TRUE(reaches("B"));
}

TEST_F(Steps, TheBoardsButtonsEndAndSkipThem) {
    connect();
    const auto group = teach(R"({
        A: {TutorialInstance: {exitTrigger: Custom}, OnDLVButtonPressed: {button: Circle}},
        B: {TutorialInstance: {exitTrigger: Custom}, DLVButtonPress_TutorialTrigger: {Button: Cross}},
        C: {TutorialInstance: {exitTrigger: Custom}, OnObjectHit: {}},
        D: {TutorialInstance: {exitTrigger: Custom}, OnObjectActivate: {}}})");
    // E is made at run time and registered by hand, which puts it behind the four steps the group
    // registered itself.
    manager().RegisterInstance(
        *group->get<game::TutorialGroup>()->CreateNewTutorialInstance("E")->get<game::TutorialInstance>());
    using enum sim::Button;
    // Up is pressed first at each step and must change nothing. Circle and cross are the buttons A
    // and B ask for, while left and right move past C, D and E without a hit or an activation.
    for (const auto& [name, button] : {std::pair{"A", circle}, {"B", cross}, {"C", left}, {"D", right}, {"E", left}}) {
        ASSERT_TRUE(reaches(name)) << name;
        board().press(up);
        EXPECT_TRUE(stays(name)) << name;
        board().press(button);
    }
    EXPECT_TRUE(reaches(""));
}

TEST_F(Steps, OnlyTheFirstConditionAnswersAndOnlyToWhatHappensDuringItsStep) {
    start_level(0, 0);
    // Wanted and Gadget carry no TutorialInstance, so they are objects for the triggers and not
    // steps; the queue is empty after Work.
    const auto group = teach(R"({
        Hit: {TutorialInstance: {exitTrigger: Custom}, OnObjectHit: {objectsToHit: [Wanted]}, GiveBananas: {bananas: 3}},
        Resume: {TutorialInstance: {exitTrigger: Custom}, OnResume: {}, GiveBananas: {bananas: 1}},
        Work: {TutorialInstance: {exitTrigger: Custom}, OnObjectActivate: {objectToActivate: Gadget}},
        Wanted: {}, Gadget: {Activatable_Event: {}}})");
    progress().hintCurrency = 1;
    ASSERT_TRUE(reaches("Hit"));
    // GiveBananas tops up to its number and does not add to it: 1 becomes 3 here and not 4, and
    // the later step that gives 1 leaves 3 as it is.
    EXPECT_EQ(progress().hintCurrency, 3);
    // Neither a resume nor a hit on another object ends this step. The resume is not remembered
    // either, so the Resume step below still waits for one of its own.
    game::GameManager::instance->onResume();
    levels().onHit(*group);
    EXPECT_TRUE(stays("Hit"));
    levels().onHit(*group->find("Wanted"));

    ASSERT_TRUE(reaches("Resume"));
    EXPECT_EQ(progress().hintCurrency, 3);
    EXPECT_TRUE(stays("Resume"));
    game::GameManager::instance->onResume();

    ASSERT_TRUE(reaches("Work"));
    levels().onActivateObject(*group->find("Gadget")->get<game::GO_IActivatable>());
    EXPECT_TRUE(reaches(""));
}

TEST_F(Steps, APullLoadsTheCatapultEvenRightDownToLevel) {
    start_level(0, 0);
    struct Case {
        float pitch;
        int target;
    };
    // Level, the arm has been lifted by nothing, and so reaches even an angle of 0.
    for (const auto [pitch, target] : {Case{66, 25}, {90, 25}, {90, 0}}) {
        SCOPED_TRACE(testing::Message() << pitch << " for " << target);
        const auto group = teach(fmt::format(R"({{Pull: {{TutorialInstance: {{exitTrigger: Custom}},
            OnArmAngleReached: {{targetAngle: {}}}, ForceCatapultState: {{state: UNLOAD}}}}}})",
                                             target));
        ASSERT_TRUE(reaches("Pull"));
        EXPECT_TRUE(stays("Pull"));
        // The step itself unloads the catapult on entry, which matters from the second round on,
        // since the round before left it loaded.
        EXPECT_EQ(Catapult::instance->projectile_status(), Catapult::Projectile_Status::NOT_LOADED);
        // Hidden by hand so that the check below proves the end of the step shows it again.
        Catapult::instance->ShowTrajectory(false);
        // Within one frame, so that no angle between is seen.
        Catapult::instance->catapult_arm_base_joint_go->set_local_euler({pitch - 90, 180, 0});
        // The angle is judged when this event is raised, so turning the joint must come first.
        Catapult::instance->onArmMoving();
        EXPECT_TRUE(reaches(""));
        EXPECT_EQ(Catapult::instance->projectile_status(), Catapult::Projectile_Status::LOADED);
        EXPECT_TRUE(Catapult::instance->trajectory_line_renderer->object().active()) << "and shows where it aims";
        // Each round uses the same group name, and a group left behind under that name can keep
        // the next one from starting.
        engine::destroy_now(group);
    }
}

TEST_F(Steps, ThoseOfALevelThatIsGoneMakeWayForTheNext) {
    constexpr auto steps = R"({
        A: {TutorialInstance: {duration: 100, TutorialStarted: {call: UITutorialPanelManager.AddElementWithExitAnim, with: 1}},
            TutorialShowArea: {}},
        B: {TutorialInstance: {}}})";
    // The destroyed group goes first because it frees its name. The hidden one keeps it, which the
    // last check of this test relies on.
    for (const bool destroyed : {true, false}) {
        const auto group = teach(steps);
        ASSERT_TRUE(reaches("A"));
        ASSERT_TRUE(shown(overlay().bgLeft));
        destroyed ? engine::destroy_now(group) : group->set_active(false);
        step(2);
        EXPECT_EQ(current(), "");
        EXPECT_FALSE(manager().isTutorialRunning);
        EXPECT_FALSE(shown(overlay().bgLeft));
        // A counted one exit animation when it started; unless that is taken back, the next step
        // to hide would wait for it.
        EXPECT_EQ(overlay().animationCount, 0);
    }
    // B never gets as far as being prepared, so the whole group leaves the queue and not just its
    // current step.
    EXPECT_EQ(logged("Tutorial: preparing B"), 0);

    teach(steps);
    EXPECT_FALSE(reaches("A")) << "the hidden group still has the name";
}

TEST_F(Steps, AStepThatWaitsForItsPicturesShadesTheWholeScreenEvenAfterAnOpening) {
    teach(R"({A: {TutorialInstance: {duration: 0.5}, TutorialShowArea: {}},
              B: {TutorialInstance: {exitTrigger: Custom,
                                     TutorialStarted: {call: UITutorialPanelManager.PrepareEmpty, with: false}},
                  OnResume: {}}})");
    ASSERT_TRUE(reaches("A"));
    const float canvas = overlay().object().get<engine::ui::Box>()->width();
    ASSERT_LT(overlay().bgLeft->width(), canvas);
    // With true the overlay hides the shade and the opening altogether; with false, as B calls it,
    // it shades the whole screen.
    overlay().PrepareEmpty(true);
    for (const auto& part :
         {overlay().bgLeft, overlay().bgRight, overlay().bgTop, overlay().bgBot, overlay().maskAreaRect})
        EXPECT_FALSE(shown(part)) << part->object().name() << " is left of the opening";
    ASSERT_TRUE(reaches("B", 2));
    EXPECT_TRUE(shown(overlay().bgLeft));
    // The opening of A had made this part narrower than the canvas, so B has to widen it again and
    // not merely show it.
    EXPECT_FLOAT_EQ(overlay().bgLeft->width(), canvas);
}

TEST_F(Steps, ALostLevelStopsTheGhostsOfItsStep) {
    start_level(0, 0);
    spawn("{name: There, position: [0, 2, 10]}");
    teach(R"({A: {TutorialInstance: {exitTrigger: Custom}, OnResume: {},
                  VisualGhostStep: {loop: true, ghostTemplate: {name: Spook},
                                    ghostingSteps: [{targetName: There, transitionTime: 0.3}]}}})");
    ASSERT_TRUE(reaches("A"));
    ASSERT_TRUE(run_until([] { return exists("Spook"); }, 1));
    levels().LevelFailed(false);
    // Lets a ghost already on its way finish. With legs of 0.3 seconds, a loop still running would
    // show another well within the three seconds that follow.
    run_for(1);
    EXPECT_FALSE(run_until([] { return exists("Spook"); }, 3));
}

TEST_F(Steps, ALostLevelLeavesNoStepListeningOrDrawing) {
    start_level(0, 0);
    teach(R"({A: {TutorialInstance: {exitTrigger: Custom}, OnResume: {}, TutorialShowArea: {delay: 1}},
              B: {TutorialInstance: {}, NextPhase: {phase: LEVEL_2}}})");
    ASSERT_TRUE(reaches("A"));
    // Makes sure the step was listening at all, without which the empty list after the loss would
    // prove nothing.
    ASSERT_FALSE(game::GameManager::instance->onResume.empty());
    levels().LevelFailed(false);
    // Runs past the one second delay of the opening, which was still pending when the level was
    // lost and must not appear now.
    run_for(2);
    EXPECT_TRUE(game::GameManager::instance->onResume.empty());
    EXPECT_FALSE(shown(overlay().bgLeft));
    EXPECT_EQ(logged("Tutorial: exiting"), 0);
    // B would have moved the phase to LEVEL_2, so this shows that it was dropped and not run
    // through.
    EXPECT_EQ(progress().tutorialPhase, TutorialPhase::COMPLETED);

    teach("{C: {TutorialInstance: {}}}");
    EXPECT_TRUE(reaches("C"));
}

}  // namespace
