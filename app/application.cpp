/*
 * Puts the app together in one constructor. The members claim the data folder, settle the backend
 * and make the world; the body then seeds chance, opens what the options ask for, attaches board,
 * input and camera, and loads the first scene. Hub settings, testers' console and level trial come
 * last, because they act on what that scene has created.
 */
#include "app/application.h"

#include "app/board/board_link.h"
#include "app/board/mouse_and_keys.h"
#include "app/camera.h"
#include "app/level_trial.h"
#include "engine/audio/audio_output.h"
#include "engine/base/random.h"
#include "engine/device/album.h"
#include "engine/device/browser.h"
#include "engine/device/sharing.h"
#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "game/flow/debug/debug_options.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/nubo.h"

namespace app {
namespace {

/// A screen on which only ambient motion goes on (water, leaves, clouds, a drifting camera) is drawn at this rate;
/// whatever stirs brings the full rate back at once.
constexpr int calm_frames_per_second = 30;

}  // namespace

Application::Application(Options options)
    : options_(std::move(options)), data_folder_(options_.data, options_.scripted() || !options_.level.empty()) {
    engine::rng() = engine::Random(options_.scripted() ? options_.seed : engine::Clock::utc_microseconds());
    engine::Screen::set_size(options_.width, options_.height);
    if (options_.scripted() && options_.window) {
        engine::open_window({"Nubo", "art/shell/monkey_face.svg", false});
        engine::keep_shown_pictures();
    }
    if (!options_.scripted()) {
        engine::open_window({"Nubo", "art/shell/monkey_face.svg", options_.fullscreen});
        engine::Clock::set_calm_frame_rate(calm_frames_per_second);
        engine::open_speakers();
        browser_ = engine::use_system_browser();
        sharing_ = engine::use_system_sharing();
        engine::use_pictures_folder(engine::users_pictures_folder());
    }
    attach_devices();
    load_first_scene();
    // A scene without a hub leaves instance null, and the backend's settings are then not handed
    // out.
    if (vexo::Nubo::instance) backend_.configure(*vexo::Nubo::instance);
    if (backend_.debug_console() && game::GameManager::instance)
        game::GameManager::instance->object().add<game::DebugOptionsConsole>();
    if (const auto level = LevelChoice::parse(options_.level)) LevelTrial::begin(*level, options_.hard);
}

// The board comes first: attach_mouse_and_keys looks for the simulated table in the world and does
// nothing if it finds none.
void Application::attach_devices() {
    attach_board(options_);
    attach_mouse_and_keys(options_);
    // A scripted run that names no camera gets "sim"; an empty choice would go looking for this
    // machine's webcam.
    attach_camera(options_.camera.empty() && options_.scripted() ? "sim" : options_.camera);
}

void Application::load_first_scene() {
    if (options_.scene.starts_with("Firmware") && options_.board != BoardKind::sim) {
        throw std::runtime_error("The firmware samples would harm a real board: they open only with --board sim");
    }
    // A faulty scene is only logged, and an app that has none is of no use.
    bool loaded = false;
    // The flag is read as soon as load_scene returns, so the event has to fire within that call to
    // count.
    const auto watching = world_.on_scene_loaded.subscribe([&](engine::Scene&) { loaded = true; });
    if (options_.scene.empty()) {
        engine::load_scene(0);
    } else {
        engine::load_scene(options_.scene);
    }
    if (!loaded) throw std::runtime_error("The first scene did not load");
}

}  // namespace app
