#pragma once

#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "tests/sdk/board_test.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/profiles.h"

namespace support {

/// The game's managers beside a hub, with a child logged in who is past the tutorial. There is no shell, and no board
/// is linked until a test calls `connect`.
class GameTest : public BoardTest {
protected:
    static constexpr const char* child = "LOCAL_USER_mia";

    GameTest() { boot(); }

    /// Also for after `restart`.
    void boot() {
        start_host(Mode::BLE);
        spawn("{use: hub, with: {preview: colouring/preview}}");
        engine::make_persistent(hub().object());
        engine::make_persistent(*spawn("VexoLEDs: {}"));
        hub().settings().translator = spawn("use: game/managers")->get_in_children<vexo::ITranslator>();
        step();
        hub().fields().family_id = "LOCAL_FAMILY_test";
        hub().profiles().create_user(child, "", "Mia", "", false);
        hub().profiles().load_user(child);
        progress().tutorialPhase = game::TutorialPhase::COMPLETED;
    }

    /// Loads "Game", and waits until its menu has opened.
    void open_menu() {
        engine::load_scene("Game");
        step();
        ASSERT_TRUE(run_until([] { return !menu().animTransitionActive(); }));
    }

    /// A level of the game, without its environment and its transformation.
    void start_level(int environment, int index, bool arcade = false) {
        if (!game::Levels_Menu::instance) open_menu();
        game::LevelManager::LoadEnv(environment);
        progress().isArcadeLevel = arcade;
        menu().Close();
        game::LevelManager::LoadLevel(index, false);
        menu().GoInGame();
        step();
    }

    static vexo::Nubo& hub() { return *vexo::Nubo::instance; }
    static game::TrackedInfos& progress() { return *game::TrackedInfos::instance; }
    static game::Levels_Menu& menu() { return *game::Levels_Menu::instance; }
    static game::LevelManager& levels() { return *game::LevelManager::instance; }
    static game::Level& level() { return *game::LevelManager::GetCurrentLevel(); }
    static game::GameState state() { return game::GameManager::activeState; }
};

}  // namespace support
