#pragma once

#include "engine/audio/audio_source.h"

namespace vexo {

/// Plays one of its clips when the button on its object is clicked, unless sound effects are off.
class ButtonSFX : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  ///< By default the hub's.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    static void describe(engine::Describe<ButtonSFX>& type);

    void PlaySound();

private:
    void on_start() override;
};

}  // namespace vexo
