#pragma once

#include "game/flow/audio/audio_manager.h"

namespace game {

/// The click of the button on its object.
class AudioButton : public engine::Component {
public:
    std::string sampleName;
    AudioManager::Clip sample;  ///< Wins over the name.

    static void describe(engine::Describe<AudioButton>& type);

    void Play();

private:
    void on_create() override;
};

}  // namespace game
