#pragma once

#include "game/flow/audio/audio_manager.h"

namespace game {

/// The sounds of one object. It is silent without an audio manager.
class SamplesSound : public engine::Component {
public:
    std::string samplesName;  ///< For the reader only.
    std::vector<AudioManager::Clip> samples;

    static void describe(engine::Describe<SamplesSound>& type);

    /// One of `samples`, at random.
    void Play();
    void PlayAudio(std::string_view name) { PlayAudioLoop(name, false); }
    void PlayAudioLoop(std::string_view name, bool loop);
};

}  // namespace game
