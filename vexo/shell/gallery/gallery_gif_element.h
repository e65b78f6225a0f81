#pragma once

#include <string>

#include "engine/ui/box.h"
#include "engine/video/gif_player.h"

namespace vexo {

/// Shows a saved GIF, through the player on or below its object.
class GalleryGifElement : public engine::Component {
public:
    engine::Ref<engine::GifPlayer> gifPlayer;

    static void describe(engine::Describe<GalleryGifElement>& type);

    engine::ui::Box& rectTransform() const { return *object().get<engine::ui::Box>(); }
    const std::string& FileName() const { return fileName; }
    void set_FileName(std::string path) { fileName = std::move(path); }

    /// Loads the file and then plays it; only while the player is stopped.
    void InitPlayer();
    /// Nothing: it plays as soon as it is ready.
    void PlayGIF() {}
    void PauseGIF() { gifPlayer->pause(); }
    void StopGIF();
    void RemoveListeners();

private:
    void on_create() override { gifPlayer = object().get_in_children<engine::GifPlayer>(); }
    void on_disable() override { reclaim_memory("disable"); }
    void on_destroy() override;

    void OnGifLoaded() {}
    void OnGifLoadError() { engine::log_error("Error Loading GIF"); }
    void OnGifReady() { gifPlayer->play(); }
    void reclaim_memory(std::string_view occasion);

    std::string fileName;
    bool hasGCRun = false;
};

}  // namespace vexo
