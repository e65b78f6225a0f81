/*
 * Checks the tools that serve development: the DebugOptions console, the design test, the clock
 * read-outs, the magnet panel, the drawn trajectories and the debug arrow. The console is reached
 * through its reflected type, by the names of fields and methods, and its changes land in
 * progress(). A restart() followed by boot() tells which of them were stored. The drawing tools
 * are judged by the objects they leave, or for the arrow by the colours in the picture.
 */
#include <gmock/gmock.h>

#include "engine/render/line_renderer.h"
#include "engine/scene/describe.h"
#include "engine/ui/text.h"
#include "game/flow/boot/gui_pregame.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/debug/arrow_drawer.h"
#include "game/flow/debug/debug_options.h"
#include "game/flow/debug/debug_plot_magnet.h"
#include "game/flow/debug/trajectory_check.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "morlinx/media/drawing/graph_plot.h"
#include "tests/engine/render/picture_test.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

class DeveloperTest : public support::GameTest {
protected:
    static void set_option(std::string_view name, const engine::Value& value) {
        // The set goes through the field's description, which passes the value on to the progress
        // and limits it, and not through a plain member.
        engine::type_of<DebugOptions>().field(name).set(&DebugOptions::Current(), value);
    }
};

TEST_F(DeveloperTest, TheConsolesChangesLastOnlyWhenSaved) {
    set_option("EnvUnlocked", 2);
    // More than there is: the saved value comes back as 3, in the array's third place, because
    // Env3 has index 2.
    set_option("ArcadeLevelUnlockedEnv3", 9);
    DebugOptions::Current().Save();
    // Done after Save, so the restart has to lose it.
    DebugOptions::Current().UnlockAllLevels();
    restart();
    boot();
    EXPECT_EQ(progress().envsUnlocked, 2);
    EXPECT_EQ(progress().envArcadeLevelsUnlocked, (std::array{0, 0, 3}));

    // Raised first, so that the zeros after the reset mean something.
    ChallengeSystem::instance->set_UnreadChallenges(3);
    ChallengeSystem::instance->set_UnreadAchievements(2);
    // Unlike the single options, the reset lasts without a call to Save.
    DebugOptions::Current().ResetAll();
    restart();
    boot();
    EXPECT_EQ(progress().envsUnlocked, 1);
    EXPECT_EQ(ChallengeSystem::instance->UnreadChallenges(), 0);
    EXPECT_EQ(ChallengeSystem::instance->UnreadAchievements(), 0);
}

TEST_F(DeveloperTest, TheFrameRateSettingAndTheTimeReadOutsSayWhatTheClockDoes) {
    spawn("Vsync: {Hz: 20}");
    EXPECT_EQ(engine::Clock::frame_rate(), 20);
    const auto frame = spawn("children: {Label: {Text: {}}}\nUI_FPS: {text: Label}");
    const auto times = spawn("children: {Label: {Text: {}}}\nTimeToUIText: {text: Label}");
    // At 20 Hz a frame takes 1000 / 20 = 50 ms, the number the label has to show.
    step(2);
    EXPECT_EQ(frame->find("Label")->get<engine::ui::Text>()->text(), "50 ms");
    // The times differ from run to run, so only their form is checked: three values of two digits
    // and three decimals each.
    EXPECT_THAT(
        times->find("Label")->get<engine::ui::Text>()->text(),
        testing::MatchesRegex(
            R"(Time \(scaled\|unscaled\|real time\) = [0-9][0-9]\.[0-9][0-9][0-9] \| [0-9][0-9]\.[0-9][0-9][0-9] \| [0-9][0-9]\.[0-9][0-9][0-9])"));
    // The rate belongs to the clock and not to this test's objects, so the 20 is taken back.
    engine::Clock::set_frame_rate(60);
}

TEST_F(DeveloperTest, TheConsoleOffersTheActionsAndReadsTheBackendChoiceByName) {
    const engine::Type& options = engine::type_of<DebugOptions>();
    // Looks for a method without arguments. The ASSERT leaves only this lambda, so a missing
    // action is reported and the test goes on with the next one.
    const auto act = [&](std::string_view name) {
        const engine::Method* action = options.find_method(name, 0);
        ASSERT_TRUE(action) << name;
        action->call(&DebugOptions::Current());
    };
    const auto read = [&](std::string_view name) { return options.field(name).get(&DebugOptions::Current()); };
    progress().UnlockAll();
    EXPECT_EQ(progress().envsUnlocked, 3);
    EXPECT_EQ(progress().envLevelsUnlocked, (std::array{10, 10, 10}));
    EXPECT_EQ(progress().envElementsUnlocked, (std::array{4, 4, 4}));
    // UnlockAll has filled this already, so it is emptied to make the action's own effect visible.
    progress().envElementsUnlocked = {};
    progress().arcadeLevelCompleted[4] = 3;
    act("UnlockAllARObject");
    act("ResetArcadeCompleted");
    EXPECT_EQ(progress().envElementsUnlocked, (std::array{4, 4, 4}));
    EXPECT_EQ(progress().arcadeLevelCompleted[4], 0);

    EXPECT_EQ(read("CurrentServer").as_text(), "Prod");
    EXPECT_FALSE(read("IsOffline").as_bool());
    // Nothing is told about these changes: both options are worked out from the hub's fields at
    // each read, and the server's name follows from the address.
    hub().fields().rest_server_address = "api.dev.example";
    hub().fields().force_offline = true;
    EXPECT_EQ(read("CurrentServer").as_text(), "Dev");
    EXPECT_TRUE(read("IsOffline").as_bool());

    // A count is kept to what the game has: here, from the first level to the one after the tenth.
    for (const auto& [asked, kept] : {std::pair{99, 11}, {0, 1}, {11, 11}}) {
        set_option("LevelUnlockedEnv2", asked);
        EXPECT_EQ(progress().envLevelsUnlocked[1], kept) << asked;
    }
}

TEST_F(DeveloperTest, TheDesignTestOpensItsLevelAndSavesNoProgress) {
    GameManager::instance->designTest = true;
    // These numbers count from 1, while the level index counts from 0: environment 2, level 5
    // becomes 10 + 4 = 14, in the scene Env2.
    GameManager::instance->debugParams = {.environment = 2, .level = 5, .disableTutorial = true};
    connect();
    board().set_toy(sim::ToyPose{{0, 1, 0}, -90, 45});
    board().set_tag(sim::catapult_tag);
    open_menu();
    ASSERT_TRUE(run_until([] { return levels().levelStarted; }, 20));
    EXPECT_EQ(progress().GetCurrentLevelIndex(), 14);
    EXPECT_EQ(engine::active_scene().name(), "Env2");

    levels().LevelFailed(false);
    progress().NuboSave();
    // The lost level would normally raise this total, and the save was asked for explicitly; the
    // design test still leaves no trace.
    EXPECT_EQ(TrackedInfos::GetInt("Total_Gameover"), 0);
}

TEST_F(DeveloperTest, PlayFromThePregameEndsTheFirstRunOfAChildPastTheTutorial) {
    progress().NuboSave();
    ASSERT_TRUE(progress().firstRun);
    engine::load_scene("Pregame");
    step();
    engine::find_object("Menu")->get<GUI_Pregame>()->Play();
    ASSERT_TRUE(run_until([] { return engine::active_scene().name() == "Game"; }, 5));
    progress().NuboSave();
    SerializablePlayerPrefs saved;
    ASSERT_TRUE(saved.read_json(hub().saves().read_save_game().value_or("")));
    EXPECT_EQ(saved.GetInt("First_Run"), 0);
}

TEST_F(DeveloperTest, TheDesignTestPlaysFromThePregameInTheTutorialPhaseItForces) {
    GameManager::instance->designTest = true;
    GameManager::instance->debugParams.forcedTutorialPhase = TutorialPhase::LEVEL_3;
    engine::load_scene("Pregame");
    step();
    engine::find_object("Menu")->get<GUI_Pregame>()->Play();
    // Checked before the next step: Play sets the phase and ends the first run at once, and the
    // scene changes only with the step below.
    EXPECT_EQ(TrackedInfos::instance->GetSavedTutorialPhase(), TutorialPhase::LEVEL_3);
    EXPECT_FALSE(TrackedInfos::instance->firstRun);
    step();
    EXPECT_EQ(engine::active_scene().name(), "Game");
}

TEST_F(DeveloperTest, TheMagnetPanelPlotsTheToyWithItsTransparency) {
    start_level(0, 0);
    // Two pieces of the description grow together: one ties each field of the panel to a child of
    // the same name, such as ", rot_x: rot_x", and the other declares that child with its image
    // and plot. Every part starts with a comma because it is put behind the Status entry. Doubled
    // braces are how fmt writes a single one.
    std::string fields, plots;
    for (const char* plot : {"delta_angle", "rot_x", "rot_y", "rot_z", "vexo_rot_x", "vexo_rot_y", "vexo_rot_z",
                             "cat_rot_x", "cat_rot_y", "cat_rot_z"}) {
        fields += fmt::format(", {0}: {0}", plot);
        plots += fmt::format(", {}: {{RawImage: {{}}, Graph_Plot: {{max: 360}}}}", plot);
    }
    const auto panel = spawn(fmt::format("{{use: ui/canvas, DEBUG_Plot_Magnet: {{grounding_status_text: Status{}}}, "
                                         "children: {{Status: {{Text: {{}}}}{}}}}}",
                                         fields, plots))
                           ->get<DEBUG_Plot_Magnet>();
    connect();
    board().set_toy(sim::ToyPose{{0, 1, 0}, -70, 45});
    run_for(2);
    EXPECT_EQ(panel->grounding_status_text->text(), "GROUNDED");
    // Rules out that the next line compares two plots that both stayed at zero.
    EXPECT_GT(panel->rot_y->value, 0);
    EXPECT_NEAR(panel->vexo_rot_y->value, panel->rot_y->value, 1);
    EXPECT_EQ(panel->rot_y->raw_image->color.a, 0.5f);
}

TEST_F(DeveloperTest, ACheckedTrajectoryEndsWhereItHits) {
    start_level(0, 0);
    const auto check = spawn("TrajectoryCheck: {}")->get<TrajectoryCheck>();
    check->catapult = Catapult::instance;
    Trajectory path;
    // Room for ten points of which only eight are used: the line must follow the used count, not
    // the size.
    path.points.resize(10);
    path.used_points_count = 8;
    check->trajs = {path, path};
    // -1 stands for a path that hits nothing and keeps its 8 points; the other is cut at its hit
    // and keeps 5.
    check->trajs[0].hit_index = -1;
    check->trajs[1].hit_index = 5;
    check->draw_trajectory_check();
    // Drawing again must reuse the two lines, or there would be four children.
    check->draw_trajectory_check();
    ASSERT_EQ(check->object().child_count(), 2);
    EXPECT_EQ(check->lines[0]->points.size(), 8u);
    EXPECT_EQ(check->lines[1]->points.size(), 5u);
}

using ArrowPicture = support::PictureTest;

TEST_F(ArrowPicture, TheShaftMeetsTheHeadWhoseTipIsTheEnd) {
    ArrowDrawer::draw_debug({-3, 0, 0}, {3, 0, 0}, engine::Color::green, 1);
    // One that leans away from the camera shows the shaft's other width.
    ArrowDrawer::draw_debug({-2, -3, -3}, {-2, 3, 3}, engine::Color::green, 1);
    // The spots lie in pairs on both sides of an edge. At 0.6 above the axis the picture is empty
    // at x = 0.8 but green at x = 1.2, so the head begins between them; 2.5 is green and 3.2 is
    // not, which puts the tip at the end point 3.
    const std::pair<engine::Vec3, engine::Rgba8> spots[] = {
        {{-3.3f, 0, 0}, background},   {{-2.8f, 0, 0}, green},   {{0.8f, 0, 0}, green},
        {{0.8f, 0.6f, 0}, background}, {{1.2f, 0.6f, 0}, green}, {{2.5f, 0, 0}, green},
        {{3.2f, 0, 0}, background},    {{-2, -1.5f, 0}, green},  {{-1.4f, -1.5f, 0}, background},
    };
    for (const auto& [point, color] : spots) EXPECT_TRUE(support::looks_like(seen_at(point), color)) << point.x;
}

}  // namespace
}  // namespace game
