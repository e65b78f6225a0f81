/*
 * Plays a list of videos on one player, a page at a time. `StartVideos` must come first: it hides
 * the canvas, listens for the player and loads the first file. Whenever a file is ready,
 * `PlayCurrent` starts it, and a waiting routine shows the canvas after the first one.
 */
#include "game/tutorials/tutorial_videos.h"

#include <algorithm>

#include "engine/scene/describe.h"

namespace game {

void TutorialVideos::StartVideos() {
    videoCanvas->set_active(false);
    videoActive = false;
    currentVideo = 0;
    mediaPlayer->on_ready.add(*this, &TutorialVideos::PlayCurrent);
    SetupMediaPlayer(false);
    start_routine(TryActivateVideo());
}

void TutorialVideos::SetupMediaPlayer(bool firstOpen) {
    if (mediaPlayer->playing()) mediaPlayer->stop();
    // `at` throws outside the list, so there must be at least one name before `StartVideos`.
    mediaPlayer->file = videoNames.at(static_cast<std::size_t>(currentVideo));
    if (!firstOpen) mediaPlayer->load();
}

bool TutorialVideos::can_turn() const {
    // A failed file counts as turnable, or the player would be stuck on that page.
    return mediaPlayer->playing() || mediaPlayer->state() == engine::VideoPlayer::State::failed;
}

int TutorialVideos::NextVideo() {
    if (!can_turn()) return currentVideo;
    // With 3 videos, turning on from 2 gives 3 and returns -1. Nothing is loaded then, and a turn
    // back leads to 2.
    currentVideo = std::min(currentVideo + 1, NumVideos());
    if (currentVideo == NumVideos()) return -1;
    SetupMediaPlayer(false);
    return currentVideo;
}

int TutorialVideos::PrevoiusVideo() {
    if (!can_turn()) return currentVideo;
    currentVideo = std::max(currentVideo - 1, 0);
    SetupMediaPlayer(false);
    return currentVideo;
}

void TutorialVideos::PlayCurrent() {
    videoActive = true;
    if (!mediaPlayer->playing()) mediaPlayer->play();
}

engine::Routine TutorialVideos::TryActivateVideo() {
    while (!videoActive || videoCanvas->active()) co_await engine::next_frame();
    engine::log_info("ActivateVideo");
    co_await engine::real_seconds(0.1);
    videoCanvas->set_active(true);
}

void TutorialVideos::on_disable() {
    currentVideo = 0;
    // Removed even when nothing plays, so a file still loading cannot start playback afterwards.
    mediaPlayer->on_ready.remove(*this);
    if (!mediaPlayer->playing()) return;
    mediaPlayer->stop();
    mediaPlayer->release();
}

void TutorialVideos::describe(engine::Describe<TutorialVideos>& type) {
    type.field("videoNames", &TutorialVideos::videoNames);
    type.field("mediaPlayer", &TutorialVideos::mediaPlayer);
    type.field("videoCanvas", &TutorialVideos::videoCanvas);
    type.property("currentVideo", &TutorialVideos::currentVideo);
}
ENGINE_TYPE(TutorialVideos);

}  // namespace game
