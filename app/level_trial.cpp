/*
 * Leads the app from the boot scene into one level. LevelTrial::begin clears the way and starts a
 * routine on an object of its own, which links a board, logs in the guest, sets the progress,
 * loads the game scene and then acts in place of the menu. The steps wait for one another, and the
 * object destroys itself at the end.
 */
#include "app/level_trial.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/menu/levels_menu.h"
#include "game/flow/presentation/fade_effect_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/tutorials/tutorial_manager.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/connection/dv_connection_manager.h"

namespace app {
namespace {

using game::LevelManager;
using game::TrackedInfos;

// Serves both to look the profile up and to create it, so a later trial in the same data folder
// finds the same guest.
constexpr const char* guest_name = "Guest";

/// A player who has seen every lesson, or for the tutorial none, and has unlocked what leads to the level.
void prepare_progress(LevelChoice choice, bool hard) {
    TrackedInfos& progress = *TrackedInfos::instance;
    progress.gameDifficulty = hard ? game::GameDifficulty::Hard : game::GameDifficulty::Easy;
    // A negative level is the tutorial. Its phase LEVEL_0 is what run tests later to decide
    // whether to leave the menu alone.
    progress.tutorialPhase = choice.level < 0 ? game::TutorialPhase::LEVEL_0 : game::TutorialPhase::COMPLETED;
    progress.hardModeTutorialTriggered = true;
    progress.envIndex = choice.environment;
    // The index counts from 0 and the unlocked number from 1, so environment 2 needs 3 unlocked. A
    // larger number already reached is kept.
    progress.envsUnlocked = std::max(progress.envsUnlocked, choice.environment + 1);
}

void start_from_menu(LevelChoice choice) {
    TrackedInfos& progress = *TrackedInfos::instance;
    const std::span places = LevelManager::instance->arcade_places(choice.environment);
    // Each entry of places is how many normal levels must be open for that arcade level, in
    // ascending order as upper_bound requires. With places 3 and 6, arcade level 1 (the second)
    // needs 6 normal and 2 arcade levels. Normal level 4 (the fifth) needs 5 normal ones, and one
    // arcade level is open, since only 3 is not above 4.
    const int normal = choice.arcade ? places[choice.level] : choice.level + 1;
    const int arcade = choice.arcade
                           ? choice.level + 1
                           : static_cast<int>(std::ranges::upper_bound(places, choice.level) - places.begin());
    int& normal_unlocked = progress.envLevelsUnlocked[choice.environment];
    int& arcade_unlocked = progress.envArcadeLevelsUnlocked[choice.environment];
    // Taking the larger value keeps what a returning guest has already unlocked.
    normal_unlocked = std::max(normal_unlocked, normal);
    arcade_unlocked = std::max(arcade_unlocked, arcade);

    LevelManager::LoadEnv(choice.environment);
    progress.isArcadeLevel = choice.arcade;
    LevelManager::set_LevelToLoad(choice.level);
    LevelManager::instance->LoadCurrentEnv();
    game::Levels_Menu::instance->Close();
}

}  // namespace

// Builds the name of every level and compares whole strings, so "arcade/env1/2" gives environment
// 0, level 1, arcade, while "arcade/env1/02" or a number past the last level matches nothing. The
// default LevelChoice already stands for the tutorial.
std::optional<LevelChoice> LevelChoice::parse(std::string_view name) {
    if (name == "tutorial") return LevelChoice{};
    for (int env = 0; env < TrackedInfos::environment_count; ++env) {
        for (int level = 0; level < LevelManager::MAX_LEVELS; ++level) {
            if (name == fmt::format("{}/{}", LevelManager::GetEnvironmentName(env), level + 1))
                return LevelChoice{env, level, false};
        }
        for (int level = 0; level < LevelManager::MAX_ARCADE_LEVELS; ++level) {
            if (name == fmt::format("arcade/env{}/{}", env + 1, level + 1)) return LevelChoice{env, level, true};
        }
    }
    return std::nullopt;
}

void LevelTrial::begin(LevelChoice choice, bool hard) {
    engine::destroy_now(engine::find_object("VIDEO"));
    vexo::DVConnectionManager::instance->set_enabled(false);  // Or it would start the first-run flow.
    const auto trial = engine::create_object("Level trial")->add<LevelTrial>();
    // The routine runs on this object, which therefore has to survive the change to the game
    // scene.
    engine::make_persistent(trial->object());
    trial->start_routine(trial->run(choice, hard));
}

engine::Routine LevelTrial::run(LevelChoice choice, bool hard) {
    game::FadeEffectManager::FadeEffect(engine::Color::black, 0, true);
    co_await engine::next_frame();
    co_await link_board();
    co_await log_in_guest();
    prepare_progress(choice, hard);

    vexo::HubFields::isInGame = true;
    co_await engine::load_scene("Game");
    // The menu takes a new player into the tutorial by itself.
    if (game::TutorialManager::CurrentPhase() != game::TutorialPhase::LEVEL_0) {
        // The arcade and colouring lessons go by what the player has achieved, which is not ours to invent.
        engine::destroy_now(game::TutorialManager::instance->object());
        start_from_menu(choice);
    }
    // destroy and not destroy_now, because the routine still running here belongs to this object.
    engine::destroy(object());
}

// Waits without a time limit until controller 0 is connected. Over USB the Bluetooth part is
// skipped, and there is only the connection to wait for.
engine::Routine LevelTrial::link_board() {
    const auto host = nubo::NuboHost::Instance();
    if (host->Mode() == nubo::NuboHost::ConnectionMode::BLE) {
        std::string found;
        // The first name heard wins and later ones are ignored. Both subscriptions are in place
        // before Scan, so nothing it reports at once is missed.
        const auto listening = host->OnBLEDeviceDiscovered.subscribe([&](const std::string& name, const std::string&) {
            if (found.empty()) found = name;
        });
        // Each scan that times out starts the next, so a board switched on late is still found.
        const auto retrying = host->OnScanTimeout.subscribe([&](bool) { host->Scan(); });
        host->Scan();
        co_await engine::until([&] { return !found.empty(); });
        host->LinkControllerBLE_Name(found);
    }
    co_await engine::until([&] { return host->GetController(0) && host->GetController(0)->IsConnected(); });
    // The board is adopted before the manager is switched on again; enabled without one, it would
    // start the first-run flow that begin held back.
    vexo::DVConnectionManager::instance->adopt_linked_board();
    vexo::DVConnectionManager::instance->set_enabled(true);
}

engine::Routine LevelTrial::log_in_guest() {
    using vexo::Nubo;
    Nubo& hub = *Nubo::instance;
    // No adult is there to ask, so the parent's address stays on the device.
    hub.front_end().popup_manager.AskTrackingPermission = [](engine::Slot<bool>) -> engine::Routine { co_return; };
    co_await hub.sync_coroutine({});
    // The guest is created only when no user has that name, so repeated trials do not pile up
    // profiles.
    if (std::ranges::count(hub.fields()._users, guest_name, &Nubo::Local_User_Data::name) == 0) {
        hub.profiles().create_user(vexo::Profiles::generate_new_local_user_id(), "monkey", guest_name, "", false);
    }
    // Looking the name up again serves new and returning guests alike. The result is dereferenced
    // unchecked, so create_user must have put the guest into _users by now.
    hub.profiles().load_user(std::ranges::find(hub.fields()._users, guest_name, &Nubo::Local_User_Data::name)->guid);
    // Written on every trial, so a returning guest too starts right-handed with music and effects
    // on.
    hub.settings().set_handed(Nubo::Handed::RIGHT);
    hub.settings().enable_music(true);
    hub.settings().enable_sfx(true);
}

}  // namespace app
