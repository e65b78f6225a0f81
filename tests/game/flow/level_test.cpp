/*
 * Plays attempts from the first shot to the result and checks what each ending leaves behind:
 * stars, unlocked levels, currency, notifications, sounds and the stored save. An attempt usually
 * starts with start_level, takes shots through BallFiredCallback and ends in CheckLevelCompletion
 * or LevelFailed. Result screens and payments follow after a delay, so tests let time pass before
 * they look, often at a frame rate set to make the timing exact enough. The later tests make all
 * writes fail for a while and follow the unsaved progress until it reaches the disk. The last ones
 * cover the level selection.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/type.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/levels/enviroment_loader.h"
#include "game/flow/levels/interaction_sequence.h"
#include "game/flow/popups/gui_level_complete.h"
#include "game/flow/popups/gui_level_recap.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/presentation/animated_camera_controller.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/gadgets/actuators/engine.h"
#include "game/mechanics/pieces/sequence_element.h"
#include "simulator/server/server.h"
#include "tests/game/game_test.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"

namespace game {
namespace {

class LevelTest : public support::GameTest {
protected:
    /// The clock starts with the first shot.
    void play_for(double seconds, int shots = 1) {
        // All shots are fired at once, before the wait, so the seconds count from the same moment
        // however many there are.
        for (int shot = 0; shot < shots; ++shot) levels().BallFiredCallback();
        EXPECT_TRUE(run_until([&] { return LevelManager::CurrentLevelTime() >= seconds; }, seconds + 1));
    }

    /// The environment's first level, loaded as "Again" loads it, with its environment around it.
    void reload_first_level_of(int environment) {
        open_menu();
        LevelManager::LoadEnv(environment);
        LevelManager::set_LevelToLoad(0);
        levels().ReloadLevel();
        // The state can be IN_GAME while the scenery is still loading, so both are awaited. A
        // failure here leaves only this helper, which is why its callers check HasFatalFailure.
        ASSERT_TRUE(run_until([] { return state() == GameState::IN_GAME && !EnviromentLoader::instance->loading(); }));
    }

    void win(int environment, int index, bool arcade = false) {
        start_level(environment, index, arcade);
        levels().CheckLevelCompletion();
        // Long enough for the result to appear and for what comes with it to be paid and unlocked.
        run_for(2);
    }

    /// Gives the level a sequence of its own: "Second" must not come before "First".
    std::array<engine::Ref<SequenceElement>, 2> track_two_elements() {
        const auto pair =
            spawn("children: {First: {SequenceElement: {}}, Second: {SequenceElement: {dependencies: [First]}}}");
        // Under the level, so that the pair is torn down together with it.
        pair->set_parent(level().object());
        level().interactionSequence = level().hintSequence = pair->children();
        // Has to come after the assignment above, because the sequence is set up from what the
        // level holds now.
        levels().object().get<InteractionSequence>()->Initialize(level());
        return {pair->child(0).get<SequenceElement>(), pair->child(1).get<SequenceElement>()};
    }
};

TEST_F(LevelTest, StarsCountWholeSecondsAndShots) {
    struct Attempt {
        GameDifficulty difficulty;
        double seconds;
        int shots, stars;
    };
    using enum GameDifficulty;
    // Frames of 0.05 s: a wait for 30.9 s ends before 31 s.
    engine::Clock::set_frame_rate(20);
    // With 30 s and 3 shots suggested, 30.9 s counts as 30 and keeps all 3 stars, while 31.0 s
    // costs one and a fourth shot costs one. The last attempt would earn 3 on Easy; it gets 1
    // because Hard has limits of its own.
    for (const Attempt attempt : {Attempt{Easy, 30.9, 3, 3}, {Easy, 31.0, 3, 2}, {Easy, 1, 4, 2}, {Hard, 11, 3, 1}}) {
        progress().gameDifficulty = attempt.difficulty;
        start_level(0, 0);
        // Set after start_level, since these are the parameters of the level that is now loaded.
        level().levelParams = {.ballsSuggested = 3, .timeSuggested = 30, .hardModeParameters = {45, 10, 2}};
        play_for(attempt.seconds, attempt.shots);
        // There are no stars before the attempt is won, however good it has been so far.
        EXPECT_EQ(LevelManager::CalculateStars(), 0);
        levels().CheckLevelCompletion();
        EXPECT_EQ(LevelManager::CalculateStars(), attempt.stars) << attempt.seconds;
        run_for(2);
        const GUI_LevelComplete& result = *GUI_LevelComplete::instance;
        EXPECT_EQ(result.backgroundImage->sprite, attempt.difficulty == Hard ? result.hardSprite : result.normalSprite);
        EXPECT_EQ(result.backgroundImage->object().get<engine::ui::Box>()->height(), result.normalHeight);
    }
    // The best score keeps the 3 although two attempts with 2 stars followed, and Hard has its own
    // table.
    EXPECT_EQ(progress().levelsBestScore[0], 3);
    EXPECT_EQ(progress().hardLevelsBestScore[0], 1);
}

TEST_F(LevelTest, HardFailsFortyFiveSecondsAfterTheFirstShot) {
    progress().gameDifficulty = GameDifficulty::Hard;
    engine::Clock::set_frame_rate(20);
    start_level(0, 0);
    run_for(10);
    // The ten seconds before the first shot have cost nothing.
    EXPECT_EQ(LevelManager::remainingTime(), 45);
    play_for(44.9);
    EXPECT_EQ(state(), GameState::IN_GAME);
    run_for(0.2);
    EXPECT_EQ(state(), GameState::GAME_OVER);
    // The 44.9 s and 0.2 s together pass the limit of 45 s.
    EXPECT_EQ(LevelManager::timePassedEndGameToString(), "00:45");
    run_for(2);
    EXPECT_EQ(GUI_LevelComplete::instance->levelCompletedTexts[0]->text(), "LEVEL 1 FAILED!");
    EXPECT_EQ(progress().hintCurrency, 0);
}

TEST_F(LevelTest, ALostResultShowsAfterHalfASecondOrAfterATimeOutsOneAndAHalf) {
    struct Loss {
        int level;
        bool timeout;
        double seconds;
    };
    for (const auto [index, timeout, seconds] : {Loss{1, false, 0.5}, {2, true, 1.5}}) {
        start_level(0, index);
        // A ball is loaded so that losing the level has something to take away.
        level().catapult->LoadBallRock();
        levels().LevelFailed(timeout);
        EXPECT_EQ(level().catapult->projectile_status(), Catapult::Projectile_Status::NOT_LOADED);
        const engine::ui::Text& title = *GUI_LevelComplete::instance->levelCompletedTexts[0];
        // The two rounds use different levels, so a title left over from the first cannot pass for
        // the second.
        const std::string shown = fmt::format("LEVEL {} FAILED!", index + 1);
        // The title is checked 0.05 s before and 0.05 s after the moment it is due.
        run_for(seconds - 0.05);
        EXPECT_NE(title.text(), shown);
        run_for(0.1);
        EXPECT_EQ(title.text(), shown);
        GUI_LevelComplete::instance->Back();
        run_for(2);
    }
}

TEST_F(LevelTest, TheRecapShowsALevelsGoalsAndBestStarsOrAnArcadeLevelsTime) {
    open_menu();
    LevelManager::LoadEnv(0);
    progress().levelsBestScore[1] = 2;
    const GUI_LevelRecap& recap = *GUI_LevelRecap::instance;
    menu().ShowLevelRecap(1, false);
    step(2);
    EXPECT_TRUE(recap.normalGo->active());
    EXPECT_FALSE(recap.arcadeGo->active());
    // The recap must agree with the goals of the same index it was opened for, and the two lit
    // stars come from the best score set above.
    const ScoreParameters goals = LevelManager::Parameters(1);
    EXPECT_EQ(recap.ballsLimit->text(), std::to_string(goals.BallsSuggested()));
    EXPECT_EQ(recap.timeLimit->text(), goals.timeSuggestedToString());
    EXPECT_EQ(std::ranges::count_if(recap.stars, [](const auto& star) { return star->active(); }), 2);

    // The second recap is asked for only when the transition of the first is over.
    ASSERT_TRUE(run_until([] { return !menu().animTransitionActive(); }));
    menu().ShowLevelRecap(0, true);
    step(2);
    EXPECT_FALSE(recap.normalGo->active());
    EXPECT_TRUE(recap.arcadeGo->active());
    EXPECT_EQ(recap.arcadeTimeText->text(), "00:45");
}

TEST_F(LevelTest, OnlyTheTenthLevelOfTheNewestEnvironmentOpensTheNextAndItsOutro) {
    struct Win {
        int environment, unlocked_before, unlocked_after;
        bool outro;
    };
    // Rows give the environment won, the environments open before and after, and whether an outro
    // is due. Winning the newest one opens the next, an older one opens nothing, and the last has
    // an outro with nothing left to open.
    for (const auto [environment, before, after, outro] :
         {Win{0, 2, 2, false}, {1, 2, 3, true}, {1, 3, 3, false}, {2, 3, 3, true}}) {
        progress().envsUnlocked = before;
        // A static flag that outlives a round, so it is cleared for each.
        GUI_LevelComplete::mustRunOutro = false;
        // The log keeps growing over the rounds, so each round compares with the count at its
        // start.
        const int news = support::logged("NEW ENVIRONMENT!"), hard = support::logged("HARD MODE LEVELS");
        win(environment, 9);
        EXPECT_EQ(progress().envsUnlocked, after) << environment;
        EXPECT_EQ(GUI_LevelComplete::mustRunOutro, outro) << environment;
        EXPECT_EQ(support::logged("NEW ENVIRONMENT!") - news, after - before) << environment;
        // Only the second row has an outro outside the last environment, so only there is this
        // notice expected.
        EXPECT_EQ(support::logged("HARD MODE LEVELS") - hard, outro && environment < 2) << environment;
    }
}

TEST_F(LevelTest, AnArcadeTimeOutIsAWinThatPaysAndUnlocks) {
    progress().envLevelsUnlocked[0] = 3;
    win(0, 2);
    // Winning the third level opens the first arcade level, which stands before the fourth; the
    // count of open levels stays at 3 until that one is won.
    EXPECT_EQ(progress().envArcadeLevelsUnlocked[0], 1);
    EXPECT_EQ(progress().envLevelsUnlocked[0], 3);

    progress().hintCurrency = 0;
    engine::Clock::set_frame_rate(20);
    start_level(0, 0, true);
    level().levelParams.arcadeModeParameters.endArcadeScore = 100;
    EXPECT_EQ(LevelManager::remainingTime(), 44);
    EXPECT_EQ(LevelManager::timePassedToString(), "00:45");
    EXPECT_EQ(LevelManager::GetLevelName(), "Level_Arcade_01");
    levels().currentArcadeScore = 47;
    level().catapult->LoadBallRock();
    play_for(45);
    // The points are counted up before the result shows, so this wait is longer than after a
    // normal win.
    run_for(6);
    EXPECT_EQ(state(), GameState::END_LEVEL);
    EXPECT_EQ(level().catapult->projectile_status(), Catapult::Projectile_Status::NOT_LOADED);
    // 47 points make 4 bananas; the 7 left over pay nothing.
    EXPECT_EQ(GUI_InGameHUD::I->ingameHintText->text(), "4") << "a banana for every ten points";
    // The first arcade level comes after three normal ones and is therefore numbered 4.
    EXPECT_EQ(GUI_LevelComplete::instance->levelCompletedTexts[0]->text(), "LEVEL 4 COMPLETED!");
    const GUI_LevelComplete& result = *GUI_LevelComplete::instance;
    EXPECT_EQ(result.backgroundImage->object().get<engine::ui::Box>()->height(), result.arcadeHeight);

    restart();
    boot();
    EXPECT_EQ(progress().hintCurrency, 4);
    EXPECT_EQ(progress().envLevelsUnlocked[0], 4);
    // Each difficulty has its own bit: 1 for the normal win here, 2 for a win on Hard, and 3 once
    // both are done, as checked below.
    EXPECT_EQ(progress().arcadeLevelCompleted[0], 1);

    progress().gameDifficulty = GameDifficulty::Hard;
    win(0, 0, true);
    EXPECT_EQ(progress().arcadeLevelCompleted[0], 3);
    // Winning the same arcade level on Hard opens nothing further.
    EXPECT_EQ(progress().envLevelsUnlocked[0], 4);
    EXPECT_EQ(progress().envArcadeLevelsUnlocked[0], 1);

    progress().envLevelsUnlocked[0] = 8;  // The level behind the second arcade level is open already.
    win(0, 1, true);
    EXPECT_EQ(progress().arcadeLevelCompleted[1], 2);
    EXPECT_EQ(progress().envLevelsUnlocked[0], 8);
}

TEST_F(LevelTest, AnArcadeLevelThatScoredNothingHasNothingToCountBeforeItsResult) {
    engine::Clock::set_frame_rate(20);
    start_level(0, 0, true);
    play_for(44.9);
    run_for(0.3);
    // The result is there at 45.2 s, only 0.2 s after the time ran out, because there is no
    // counting to wait for.
    EXPECT_EQ(GUI_LevelComplete::instance->levelCompletedTexts[0]->text(), "LEVEL 4 COMPLETED!");
}

TEST_F(LevelTest, TheStarsLandOneByOneAndThenTheBestScoreEvenAfterAResultThatWasLeftWhileTheyLanded) {
    // Ends when the title is both visible and filled in, so the times below are measured from the
    // result's appearance. The ASSERT leaves only the lambda.
    const auto show_result = [&] {
        start_level(0, 0);
        levels().CheckLevelCompletion();
        const engine::ui::Text& title = *GUI_LevelComplete::instance->levelCompletedTexts[0];
        ASSERT_TRUE(run_until([&] { return title.object().active_in_hierarchy() && !title.text().empty(); }, 10));
    };
    show_result();
    // The first star lands at 1 s and the second at 1.5 s, so the result is left in the middle of
    // the landing.
    run_for(1.3);
    GUI_LevelComplete::instance->Replay();
    run_for(4);
    show_result();
    const auto& stars = GUI_LevelComplete::instance->stars;
    // Looks every quarter of a second. Stars are due at 1, 1.5 and 2 s, and one that is visible
    // earlier would come from the landing that was broken off before.
    for (double seconds = 0; seconds < 2.5; seconds += 0.25) {
        for (int i = 0; i < std::ssize(stars); ++i) {
            const float shown = stars[i]->find("VFX/Gold")->get<engine::ui::Image>()->color.a;
            if (seconds < 1 + 0.5 * i) EXPECT_EQ(shown, 0) << "star " << i << " at " << seconds << " s";
        }
        run_for(0.25);
    }
    const engine::Object& best = *GUI_LevelComplete::instance->normalGraphics->find("BestScore");
    run_for(1);
    EXPECT_TRUE(best.active()) << "the best score comes after the stars";
    GUI_LevelComplete::instance->Replay();
    run_for(4);
    show_result();
    // The next result must hide it again until its own stars are down.
    EXPECT_FALSE(best.active()) << "and only after them";
}

TEST_F(LevelTest, AFirstWinShowsItsBestStarsAndItsFanfareOnceItsOwnStarsHaveLanded) {
    struct Win {
        int level, shots, stars;
    };
    const auto fanfare = [] {
        // A source's clip is looked at only when it plays. The name alone is not enough, since a
        // source may keep the clip it played last.
        for (const auto& source : AudioManager::I()->object().get_all<engine::AudioSource>())
            if (source->playing() && source->clip->name == "FX_3Stars") return true;
        return false;
    };
    engine::Clock::set_frame_rate(20);
    // One shot of the three suggested earns 3 stars, and four shots cost one. The rounds take
    // different levels so that each is a first win and its best score is its own.
    for (const auto [index, shots, stars] : {Win{0, 1, 3}, {1, 4, 2}}) {
        SCOPED_TRACE(stars);
        start_level(0, index);
        level().levelParams = {.ballsSuggested = 3, .timeSuggested = 30};
        play_for(1, shots);
        levels().CheckLevelCompletion();
        const engine::ui::Text& title = *GUI_LevelComplete::instance->levelCompletedTexts[0];
        ASSERT_TRUE(run_until([&] { return title.object().active_in_hierarchy() && !title.text().empty(); }, 10));
        ASSERT_EQ(LevelManager::CalculateStars(), stars);
        const auto shown = [] {
            return std::ranges::count_if(GUI_LevelComplete::instance->bestStars,
                                         [](const auto& star) { return star->active(); });
        };
        // The last of this attempt's stars lands at 1 + 0.5 s per star, and the best ones follow half a second later.
        run_for(1.5 + 0.5 * stars - 0.1);
        EXPECT_EQ(shown(), 0);
        EXPECT_FALSE(fanfare());
        run_for(0.2);
        EXPECT_EQ(shown(), stars);
        EXPECT_EQ(fanfare(), stars == 3) << "only three stars have a fanfare, three seconds after the result";
        GUI_LevelComplete::instance->Back();
        run_for(2);
    }
}

TEST_F(LevelTest, AShotWhoseFirstHitIsOnTheSequenceCountsAsATargetHitAndAnyOtherAsAMiss) {
    start_level(0, 0);
    const auto [first, second] = track_two_elements();
    // Each shot is fired and then reports its first hit. The catapult is not part of the sequence,
    // so it makes the single miss.
    for (engine::Object* hit : {&first->object(), &level().catapult->object(), &second->object()}) {
        levels().BallFiredCallback();
        levels().ObjectHitCallback(*hit);
    }
    EXPECT_EQ(level().targetsHit, 2);
    EXPECT_EQ(level().ballsMissed, 1);
    progress().NuboSave();
    SerializablePlayerPrefs saved;
    ASSERT_TRUE(saved.read_json(hub().saves().read_save_game().value_or("")));
    EXPECT_EQ(saved.GetInt("Targets_Hit"), 2);
    EXPECT_EQ(saved.GetInt("Balls_Missed"), 1);
}

TEST_F(LevelTest, AnEnvironmentLoadsHalfASecondAfterItsFadeToBlackAndFadesInForOneMore) {
    open_menu();
    // Frames of 0.01 s keep the measured moments well inside the margins below.
    engine::Clock::set_frame_rate(100);
    for (const bool fade_out : {false, true}) {
        SCOPED_TRACE(fade_out);
        const double begun = engine::Clock::now();
        // Empty until the callbacks run. They write here by reference, so the round must not end
        // before the routine has called the second one.
        std::optional<double> loaded, done;
        menu().start_routine(EnviromentLoader::instance->LoadEnviroment(
            [&] { loaded = engine::Clock::now(); }, [&] { done = engine::Clock::now(); }, fade_out));
        ASSERT_TRUE(run_until([&] { return done.has_value(); }, 10));
        ASSERT_TRUE(loaded);
        // The wait of 0.5 s is always there; fading out first adds another 0.5 s in front of it.
        EXPECT_GE(*loaded - begun, fade_out ? 1 : 0.5);
        EXPECT_LT(*loaded - begun, fade_out ? 1.1 : 0.6);
        EXPECT_NEAR(*done - *loaded, 1, 0.03) << "a wait, then the fade from black";
    }
}

TEST_F(LevelTest, TheEnginesOfALevelStopWhenItIsWonOrLost) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        start_level(0, won ? 0 : 1);
        const auto gadgets = spawn("children: {Out: {Multiplexer: {}}, Motor: {Engine: {output: Out}}}");
        // The engine becomes part of the level before it starts, since the level's ending is what
        // has to reach it.
        gadgets->set_parent(level().object());
        gadgets->find("Motor")->get<Engine>()->activate(nullptr);
        const auto running = [] { return engine::read_path("Engine.on_status").as_bool(); };
        run_for(1);
        ASSERT_TRUE(running());
        won ? levels().CheckLevelCompletion() : levels().LevelFailed(false);
        EXPECT_FALSE(running());
        run_for(2);
    }
}

TEST_F(LevelTest, AFreshlyColouredThingIsFlownToAndThenTheViewDarkensForTheToy) {
    reload_first_level_of(1);
    // A failed ASSERT inside the helper does not end this test, so it is asked for here.
    ASSERT_FALSE(HasFatalFailure());
    AnimatedCameraController& flight = *engine::find_component<AnimatedCameraController>();
    const auto& dark = flight.dark_material;
    // The second flight starts with the view still dark from the first and has to clear it again.
    for (int time = 0; time < 2; ++time) {
        TrackedInfos::AddCustomizedElementToList(1, "frog");
        flight.Play();
        EXPECT_EQ(dark->color(), engine::Color::clear) << "the flight is seen undimmed";
        ASSERT_TRUE(run_until([&] { return flight.AnimationEnded(); }, 20));
        EXPECT_FALSE(flight.animatedCamera->active());
        run_for(1.1);
        EXPECT_EQ(dark->color(), AnimatedCameraController::dark_color);
        // Playing the flight has used up the entry, so the next one must be added anew.
        EXPECT_FALSE(TrackedInfos::HasCustomizedElementToShow(1)) << "each is shown once";
    }
}

TEST_F(LevelTest, ASecondDifficultyUnlocksNothingMore) {
    win(0, 0);
    levels().UnlockEnvironmentElement(0);
    progress().gameDifficulty = GameDifficulty::Hard;
    win(0, 0);
    levels().UnlockEnvironmentElement(0);
    // The first level and the one its win has opened; the win on Hard does not count again.
    EXPECT_EQ(progress().envLevelsUnlocked[0], 2);
    EXPECT_EQ(progress().envElementsUnlocked[0], 1);
    EXPECT_EQ(support::logged("Requested notification >>> NEW NATURE ELEMENT!"), 1);
}

TEST_F(LevelTest, ANewNatureElementIsShownWithItsOwnPicture) {
    struct Unlock {
        int environment, element;
        const char* picture;
    };
    for (const auto [environment, element, picture] : {Unlock{0, 0, "butterfly"}, {1, 2, "fish"}, {2, 3, "firebird"}}) {
        win(environment, 0);
        levels().UnlockEnvironmentElement(element);
        NotificationSystem::StartNotifications();
        const auto& shown = NotificationSystem::instance->bodyImage->sprite;
        ASSERT_TRUE(shown) << picture;
        EXPECT_EQ(shown->name, fmt::format("art/elements/{}.svg", picture));
        // Closed and given a second to go, so the next round's picture is not shown behind this
        // one.
        NotificationSystem::instance->CloseNotification();
        run_for(1);
    }
}

TEST_F(LevelTest, AnAttemptEndsOnce) {
    start_level(0, 0);
    levels().CheckLevelCompletion();
    levels().LevelFailed(false);
    levels().CheckLevelCompletion();
    run_for(2);
    EXPECT_EQ(state(), GameState::END_LEVEL);
    // The first ending stands: the later calls neither turn the win into a loss nor pay for it
    // twice.
    EXPECT_EQ(progress().hintCurrency, level().givenBananas);

    start_level(0, 1);
    levels().LevelFailed(false);
    levels().LevelFailed(false);
    levels().CheckLevelCompletion();
    EXPECT_EQ(state(), GameState::GAME_OVER);
    EXPECT_EQ(progress().totalGameover, 1);
}

TEST_F(LevelTest, OnlyTheWrongOrderLosesTheLevel) {
    start_level(0, 0);
    for (const auto& element : track_two_elements()) {
        element->set_Interaction(true);
        // Time for the sequence to notice each interaction before the next one comes.
        step(2);
    }
    EXPECT_EQ(state(), GameState::IN_GAME);

    start_level(0, 0);
    // Swaps the two just before the level goes. A change in the sequence during the teardown must
    // not be taken for a lost level.
    track_two_elements()[0]->object().set_sibling_index(1);
    levels().ExitLevel();
    step(2);
    EXPECT_EQ(progress().totalGameover, 0) << "a level that is torn down reports nothing";

    start_level(0, 0);
    // The second is used while the first, on which it depends, is untouched.
    track_two_elements()[1]->set_Interaction(true);
    step(2);
    EXPECT_EQ(state(), GameState::GAME_OVER);
}

TEST_F(LevelTest, ALevelThatGoesWithItsEnvironmentReportsNothing) {
    reload_first_level_of(0);
    ASSERT_FALSE(HasFatalFailure());
    track_two_elements()[0]->object().set_sibling_index(1);
    // The same swap as in the test above, but here the level is unloaded by the environment loader
    // and not by ExitLevel.
    EnviromentLoader::instance->UnloadLastLevel();
    step(2);
    EXPECT_FALSE(LevelManager::GetCurrentLevel());
    EXPECT_EQ(progress().totalGameover, 0);
}

TEST_F(LevelTest, TheLetterKeysDoNothingWhileSomeoneTypes) {
    start_level(0, 0);
    for (const bool typing : {true, false}) {
        engine::Input::set_typing(typing);
        // Each key is pressed and let go in every round, so the second round begins with new
        // presses.
        for (const bool down : {true, false}) {
            engine::Input::feed_key(engine::Key::h, down);
            engine::Input::feed_key(engine::Key::m, down);
            step();
        }
        // Without typing, h raises the currency to 1 and m pauses the game; while typing both stay
        // without effect.
        EXPECT_EQ(progress().hintCurrency, typing ? 0 : 1);
        EXPECT_EQ(state(), typing ? GameState::IN_GAME : GameState::PAUSE);
    }
}

TEST_F(LevelTest, EachTargetOfAHintIsPaidForOnce) {
    start_level(0, 0);
    const auto [first, second] = track_two_elements();
    progress().hintCurrency = 2;
    EXPECT_TRUE(level().NextHint());
    // The hint for the current target is already showing, so asking again is refused and costs
    // nothing.
    EXPECT_FALSE(level().NextHint());
    EXPECT_EQ(progress().hintCurrency, 1);

    first->set_Interaction(true);
    step(2);
    // Reaching the target removes its marker, and the next hint goes to the second one for the
    // remaining unit.
    EXPECT_EQ(first->object().child_count(), 0);
    EXPECT_TRUE(level().NextHint());
    EXPECT_EQ(second->object().child_count(), 1);
    EXPECT_EQ(progress().hintCurrency, 0);
}

TEST_F(LevelTest, AResultWaitsForATransitionAndOnlyTheFirstPressCounts) {
    start_level(0, 0);
    levels().CheckLevelCompletion();
    run_for(1.4);
    // A transition begun shortly after the win holds the result back but must not lose it, as the
    // payment below shows.
    Levels_Menu::PlayAnimTransition("LevelSelectionIn");
    run_for(1);
    EXPECT_EQ(progress().hintCurrency, level().givenBananas);

    GUI_LevelComplete::instance->NextLevel();
    // Three buttons in the same frame. Had Replay or Back counted, the level index would not be 1,
    // and a second load would leave more than two scenes.
    GUI_LevelComplete::instance->Replay();
    GUI_LevelComplete::instance->Back();
    run_for(4);
    EXPECT_EQ(state(), GameState::IN_GAME);
    EXPECT_EQ(progress().levelIndex, 1);
    EXPECT_EQ(engine::loaded_scenes().size(), 2u);
}

/// The disk as this process sees it while the object lives: full, so that every write of a byte fails.
class FullDisk {
public:
    FullDisk() {
        // Its default would end the process at the first write past the limit.
        signal(SIGXFSZ, SIG_IGN);
        // Keeps the limits as they were, for the destructor to put back.
        getrlimit(RLIMIT_FSIZE, &free_);
        // Only the soft limit goes to 0. The hard one stays, because a process without privileges
        // could not raise it again.
        const rlimit full{0, free_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    ~FullDisk() {
        // The limit goes first: with the signal's default back in place too early, a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &free_);
        signal(SIGXFSZ, SIG_DFL);
    }
    // A copy's destructor would lift the limit while the other object still counts on it.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit free_{};
};

TEST_F(LevelTest, AWinThatCouldNotBeSavedIsSavedAtTheNextChanceAndKeptUntilThen) {
    struct Chance {
        const char* name;
        // The first runs while writes still fail, the second when they work again.
        std::function<void()> while_full, once_free;
        bool by_quit = false;  ///< Saved only by the quit that ends the case.
    };
    const std::vector<Chance> chances = {
        {"leaving the level", [] {},
         [&] {
             GUI_LevelComplete::instance->Back();
             ASSERT_TRUE(run_until([] { return state() != GameState::END_LEVEL; }));
         }},
        {"pause",
         [&] {
             GUI_LevelComplete::instance->NextLevel();
             run_for(4);
             ASSERT_EQ(state(), GameState::IN_GAME);
         },
         [] { GameManager::instance->CheckPause(); }},
        {"logout", [] {}, [] { hub().profiles().log_out_user(); }},
        {"a quit", [] {}, [] {}, true},
        {"the timer", [] {}, [&] { run_for(10); }},
        {"a logout and a login, then a quit",
         [] {
             hub().profiles().log_out_user();
             hub().profiles().load_user(child);
         },
         [] {}, true},
    };
    // Names the child explicitly, so it reads the disk's state also when no one is logged in. A
    // score that was not stored reads as 0.
    const auto stored_best = [](int level) {
        vexo::REST_Save_Game record;
        SerializablePlayerPrefs stored;
        stored.read_json(hub().saves().read_save_game(child, record).value_or(""));
        return stored.GetInt(fmt::format("Best_Score_{}", level));
    };

    int level = 0;
    for (const Chance& chance : chances) {
        SCOPED_TRACE(chance.name);
        {
            // The win and while_full happen inside this block; its end makes the disk writable
            // again.
            const FullDisk full;
            win(0, level);
            chance.while_full();
        }
        // The score is known in memory but has not reached the disk.
        EXPECT_GT(progress().levelsBestScore[level], 0);
        EXPECT_EQ(stored_best(level), 0);
        chance.once_free();
        // For most rows the chance itself must have saved. For those marked by_quit the score must
        // still be missing here, so that the restart below is proved to be what stores it.
        EXPECT_EQ(stored_best(level) > 0, !chance.by_quit);
        restart();
        boot();
        EXPECT_GT(stored_best(level), 0);
        EXPECT_GT(progress().levelsBestScore[level], 0);
        // Every round wins a level that has no best score yet, so an earlier round's save cannot
        // satisfy the checks.
        ++level;
    }
    EXPECT_GE(support::logged("is not stored: it stays in memory"), std::ssize(chances));
}

TEST_F(LevelTest, ASaveThatFailedIsTriedAgainEveryTenSeconds) {
    const auto stored = [] {
        vexo::REST_Save_Game record;
        SerializablePlayerPrefs saved;
        saved.read_json(hub().saves().read_save_game(child, record).value_or(""));
        return saved.GetInt("Test_retried");
    };
    const double begun = engine::Clock::real_now();
    {
        const FullDisk full;
        TrackedInfos::SetInt("Test_retried", 7);
        progress().NuboSave();
    }
    // The time already spent on the failed save is taken off, so the checks fall 9.5 s and 10.5 s
    // after the start, on both sides of the ten-second retry.
    run_for(9.5 - (engine::Clock::real_now() - begun));
    EXPECT_EQ(stored(), 0);
    run_for(1);
    EXPECT_EQ(stored(), 7);
}

TEST_F(LevelTest, AFailedSaveDoesNotBringBackAChildWhoWasDeletedMeanwhile) {
    {
        const FullDisk full;
        win(0, 0);
        hub().profiles().log_out_user();
    }
    // Asked for before the child is deleted, while the child still exists.
    const std::string folder = hub().paths().user_folder(child);
    ASSERT_TRUE(hub().profiles().locally_delete_user(child));
    // Longer than the ten seconds between retries, and the restart adds the save made on quitting.
    // Neither may create the folder again.
    run_for(12);
    restart();
    EXPECT_FALSE(engine::folder_exists(folder));
}

/// A win that a full disk held back, then the family's first online sync, which gives the child the backend's id
/// before any retry: the win is stored under the new id, whether the child stayed logged in or not.
class SavedAfterARename : public LevelTest {
protected:
    // Wins on a full disk, lets a sync rename the child, and waits for the retry to store the win
    // under the new id. The flag says whether the child logs out while the disk is still full.
    void expect_stored_under_the_backends_id(bool logs_out) {
        {
            const FullDisk full;
            win(0, 0);
            if (logs_out) hub().profiles().log_out_user();
        }
        // Declared before the server that works in it, so it is removed only after the server is
        // gone.
        const engine::TemporaryFolder server_folder;
        sim::Server server(server_folder.path());
        server.command("consent grant");
        engine::Clock::set_frame_rate(500);
        // The hub and KWS keep separate addresses, so both are pointed at the local server. Its
        // url has the protocol in front, which is cut off because that is stored on its own.
        hub().fields().httprotocol = vexo::KWS::http_protocol = "http://";
        hub().fields().rest_server_address = vexo::KWS::rest_server_address =
            server.url().substr(hub().fields().httprotocol.size());
        connect();
        std::optional<bool> synced;
        hub().sync([&](bool success) { synced = success; });
        ASSERT_TRUE(run_until([&] { return synced.has_value(); }, 9));
        ASSERT_TRUE(*synced);
        ASSERT_EQ(hub().fields()._users.size(), 1u);
        const std::string renamed = hub().fields()._users.at(0).guid;
        // Makes sure the sync did replace the local id; otherwise the rest would prove nothing.
        ASSERT_FALSE(vexo::Profiles::user_id_is_local(renamed));
        // The login follows the child to the new id, and a child who had logged out is not logged
        // in by the sync.
        EXPECT_EQ(hub().user().logged_user_guid(), logs_out ? "" : renamed);

        // Passes the ten-second retry, which has to use the new id.
        run_for(12);
        vexo::REST_Save_Game record;
        SerializablePlayerPrefs stored;
        ASSERT_TRUE(stored.read_json(hub().saves().read_save_game(renamed, record).value_or("")));
        EXPECT_GT(stored.GetInt("Best_Score_0"), 0);
        // After the retry nothing may be left waiting under the old id either.
        EXPECT_FALSE(SerializablePlayerPrefs::Instance().HasUnsavedProgress());
    }
};

TEST_F(SavedAfterARename, WhenTheChildHasLoggedOut) { expect_stored_under_the_backends_id(true); }

TEST_F(SavedAfterARename, WhenTheChildStaysLoggedIn) { expect_stored_under_the_backends_id(false); }

TEST_F(LevelTest, MissingTemplatesEmptyOnlyTheirOwnTable) {
    open_menu();
    // An arcade entry without a level behind it. It may empty the arcade table, but not the normal
    // one.
    levels().arcadeLevelIndex[1].levelIndex.push_back(10);
    LevelManager::LoadEnv(1);
    EXPECT_EQ(LevelManager::AllLevels().size(), 10u);
    menu().LoadLevelSelection(false);
    run_for(0.5);
    // The ten normal levels only; an environment with its arcade levels has 13 buttons.
    EXPECT_EQ(menu().levels_buttons_container->child_count(), 10);
    // The 13 places of the first environment come before this one, so its first level is number
    // 14.
    EXPECT_EQ(menu().CountCurrentLevelIndex(0), 14);

    // There are three environments, with indices 0 to 2, so this one has no levels and must only
    // be logged.
    LevelManager::LoadEnv(3);
    menu().LoadLevelSelection(false);
    EXPECT_TRUE(support::logged("No levels for this environment!"));
}

TEST_F(LevelTest, TheCarouselSpringsBackFromBeyondItsEndAndComesToRest) {
    open_menu();
    LevelManager::LoadEnv(0);
    menu().LoadLevelSelection(false);
    engine::Object& strip = *menu().levels_buttons_container;
    run_for(3);
    // Taken from where the strip came to rest, 600 beyond its end.
    const float dropped = strip.position().x + 600;
    strip.set_position({dropped, strip.position().y, strip.position().z});
    run_for(0.5);
    EXPECT_LT(strip.position().x, dropped - 300) << "most of the way back in half a second";
    run_for(1.5);
    const float resting = strip.position().x;
    run_for(1);
    // Two seconds after the drop it must have stopped, not keep swinging around the end.
    EXPECT_NEAR(strip.position().x, resting, 0.5);
}

TEST_F(LevelTest, TheCarouselFollowsTheLocksAndTheDifficulty) {
    open_menu();
    progress().envsUnlocked = 2;
    menu().LoadAreaSelection(false);
    EXPECT_FALSE(menu().env_button_content->child(1).find("EnvLocked")->active());
    EXPECT_TRUE(menu().env_button_content->child(2).find("EnvLocked")->active());

    // The first arcade level stands in front of the fourth level, which is open: so it is open too.
    progress().envLevelsUnlocked[0] = 4;
    progress().levelsBestScore[0] = 2;
    progress().arcadeLevelCompleted[0] = 1;
    LevelManager::LoadEnv(0);
    menu().LoadLevelSelection(false);
    run_for(0.5);
    engine::Object& buttons = *menu().levels_buttons_container;
    // Ten normal and three arcade levels. Child 3 is the first arcade level, so the fourth normal
    // one is child 4 and shows the number 5.
    ASSERT_EQ(buttons.child_count(), 13);
    // Looks the stars up at each call, so it can be asked again after the difficulty has changed.
    const auto lit_stars = [&] {
        int lit = 0;
        for (const auto& star : buttons.child(0).find("LevelUnlocked/BestScore")->children())
            lit += star->child(0).active();
        return lit;
    };
    const auto cup = [&] { return buttons.child(3).find("LevelUnlocked/Completed")->child(0).active(); };
    EXPECT_TRUE(buttons.child(3).find("LevelUnlocked")->active());
    // Opening the selection has worked this out from the four open levels; the test did not set
    // it.
    EXPECT_EQ(progress().envArcadeLevelsUnlocked[0], 1);
    EXPECT_TRUE(buttons.child(4).find("LevelUnlocked")->active());
    EXPECT_FALSE(buttons.child(5).find("LevelUnlocked")->active());
    EXPECT_EQ(buttons.child(4).find("LevelUnlocked/LevelText")->get<engine::ui::Text>()->text(), "5");
    EXPECT_EQ(lit_stars(), 2);
    EXPECT_TRUE(cup());

    menu().SwitchDifficulty();
    // The stars and the cup were won on the other difficulty, and Hard has none yet.
    EXPECT_EQ(lit_stars(), 0);
    EXPECT_FALSE(cup());
    SerializablePlayerPrefs saved;
    ASSERT_TRUE(saved.read_json(hub().saves().read_save_game().value_or("")));
    // The switch stored the choice itself, as no save was asked for here.
    EXPECT_EQ(saved.GetInt("GameDifficulty"), 1);

    menu().LoadAreaSelection(false);
    EXPECT_TRUE(menu().env_selection_ui->active());
    EXPECT_FALSE(menu().level_selection_ui->active()) << "the environments take the levels' place";
}

}  // namespace
}  // namespace game
