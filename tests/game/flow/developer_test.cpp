#include "engine/scene/describe.h"
#include "game/flow/debug/debug_options.h"
#include "game/flow/progress/serializable_player_prefs.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

class DeveloperTest : public support::GameTest {
protected:
    static void set_option(std::string_view name, const engine::Value& value) {
        engine::type_of<DebugOptions>().field(name).set(&DebugOptions::Current(), value);
    }
};

TEST_F(DeveloperTest, TheConsolesChangesLastOnlyWhenSaved) {
    set_option("EnvUnlocked", 2);
    set_option("ArcadeLevelUnlockedEnv3", 9);
    DebugOptions::Current().Save();
    DebugOptions::Current().UnlockAllLevels();
    restart();
    boot();
    EXPECT_EQ(progress().envsUnlocked, 2);
    EXPECT_EQ(progress().envArcadeLevelsUnlocked, (std::array{0, 0, 3}));

    DebugOptions::Current().ResetAll();
    restart();
    boot();
    EXPECT_EQ(progress().envsUnlocked, 1);
}

TEST_F(DeveloperTest, TheDesignTestOpensItsLevelAndSavesNoProgress) {
    GameManager::instance->designTest = true;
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
    EXPECT_EQ(TrackedInfos::GetInt("Total_Gameover"), 0);
}

}  // namespace
}  // namespace game
