/*
 * Drives a GIF player through its events: `InitPlayer` subscribes and starts the load, and
 * `OnGifReady` begins playback once the frames are there. `StopGIF` stops the player and drops the
 * subscriptions, after which the element can be started again. Free heap memory is given back to
 * the system at the first disabling or destruction.
 */
#include "vexo/shell/gallery/gallery_gif_element.h"

#include <malloc.h>

#include "engine/scene/describe.h"

namespace vexo {

void GalleryGifElement::describe(engine::Describe<GalleryGifElement>& type) {
    type.property("FileName", &GalleryGifElement::FileName, &GalleryGifElement::set_FileName);
}
ENGINE_TYPE(GalleryGifElement);

void GalleryGifElement::InitPlayer() {
    // In any other state the player is left alone, so a repeated call does not load the file
    // again.
    if (gifPlayer->state() != engine::GifPlayer::State::stopped) return;
    gifPlayer->file = fileName;
    // Off, because `OnGifReady` starts the playback itself.
    gifPlayer->play_when_ready = false;
    gifPlayer->cache_frames = true;

    // A player that was stopped by being disabled still has them.
    RemoveListeners();
    gifPlayer->on_ready.add(*this, &GalleryGifElement::OnGifLoaded);
    gifPlayer->on_load_error.add(*this, &GalleryGifElement::OnGifLoadError);
    gifPlayer->on_frames_ready.add(*this, &GalleryGifElement::OnGifReady);
    gifPlayer->load();
}

void GalleryGifElement::StopGIF() {
    gifPlayer->stop();
    RemoveListeners();
}

void GalleryGifElement::RemoveListeners() {
    gifPlayer->on_ready.remove(*this);
    gifPlayer->on_load_error.remove(*this);
    gifPlayer->on_frames_ready.remove(*this);
}

void GalleryGifElement::on_destroy() {
    if (gifPlayer) RemoveListeners();
    reclaim_memory("destroy");
}

void GalleryGifElement::reclaim_memory(std::string_view occasion) {
    // The flag is not cleared again, so this runs once for each element.
    if (std::exchange(hasGCRun, true)) return;
    engine::log_info("GalleryGifElement: on {}, forcing the reclamation of memory", occasion);
    malloc_trim(0);
}

}  // namespace vexo
