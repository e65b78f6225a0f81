#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/video/gif_player.h"

namespace vexo {

/// A developers' view that plays and pauses every GIF player of its scene together. F logs how far the first has
/// decoded.
class GifTest : public engine::Component {
public:
    engine::Ref<engine::ui::Button> PlayButton, PauseButton;
    std::vector<std::string> names;  ///< Files in the data folder, without ".gif". A player without one stays idle.

    static void describe(engine::Describe<GifTest>& type);

    void Play();
    void Pause();

private:
    void on_create() override;
    void on_start() override;
    void on_disable() override;
    void update() override;

    void OnGifLoaded() { PlayButton->interactable = true; }
    void OnGifLoadError() { engine::log_info("Error Loading GIF"); }

    std::vector<engine::Ref<engine::GifPlayer>> gifs;
};

}  // namespace vexo
