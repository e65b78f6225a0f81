/*
 * Loads named GIFs into the players found in the scene, and starts or pauses them together. The
 * players are collected on creation, then paired with the names by index and loaded on start. The
 * two buttons swap their state, so that after either action only the opposite one is offered.
 */
#include "vexo/shell/gallery/gif_test.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace vexo {

void GifTest::describe(engine::Describe<GifTest>& type) {
    type.field("PlayButton", &GifTest::PlayButton);
    type.field("PauseButton", &GifTest::PauseButton);
    type.field("names", &GifTest::names);
    type.method("Play", &GifTest::Play);
    type.method("Pause", &GifTest::Pause);
}
ENGINE_TYPE(GifTest);

void GifTest::on_create() { gifs = engine::find_components<engine::GifPlayer>(); }

void GifTest::on_start() {
    // The shorter list sets the bound: with three players and two names, the third gets neither a
    // file nor callbacks.
    for (std::size_t i = 0; i < std::min(gifs.size(), names.size()); ++i) {
        engine::GifPlayer& player = *gifs[i];
        player.file = names[i] + ".gif";
        player.play_when_ready = false;
        player.cache_frames = true;
        // Both callbacks are added before `load`, so that a result that comes at once is not
        // missed.
        player.on_ready.add(*this, &GifTest::OnGifLoaded);
        player.on_load_error.add(*this, &GifTest::OnGifLoadError);
        player.load();
    }
}

void GifTest::on_disable() {
    for (const auto& player : gifs) {
        if (player) player->on_ready.remove(*this);
    }
}

void GifTest::update() {
    // The test for emptiness protects `front()` below, which is undefined on an empty vector.
    if (!engine::Input::hot_key(engine::Key::f) || gifs.empty()) return;
    engine::log_info("{}: {} frames decoded", gifs.front()->object().path(), gifs.front()->decoded_frame_count());
}

void GifTest::Play() {
    for (const auto& player : gifs) player->play();
    PlayButton->interactable = false;
    PauseButton->interactable = true;
}

void GifTest::Pause() {
    for (const auto& player : gifs) player->pause();
    PlayButton->interactable = true;
    PauseButton->interactable = false;
}

}  // namespace vexo
