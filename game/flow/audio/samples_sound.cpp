/*
 * Plays sounds for one object through the shared AudioManager: Play draws a random clip from
 * samples, while PlayAudio and PlayAudioLoop pass on a name. The manager is looked up on each
 * call, and nothing is remembered between calls.
 */
#include "game/flow/audio/samples_sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/scene/describe.h"

namespace game {

void SamplesSound::describe(engine::Describe<SamplesSound>& type) {
    type.field("samplesName", &SamplesSound::samplesName);
    type.field("samples", &SamplesSound::samples);
    type.method("Play", &SamplesSound::Play);
    type.method("PlayAudio", &SamplesSound::PlayAudio);
    type.method("PlayAudioLoop", &SamplesSound::PlayAudioLoop);
}
ENGINE_TYPE(SamplesSound);

void SamplesSound::Play() {
    // An empty list is turned away here because the draw below would have no element to pick.
    if (!AudioManager::I() || samples.empty()) return;
    AudioManager::I()->PlaySample(samples[engine::rng().range(0, static_cast<int>(samples.size()))]);
}

void SamplesSound::PlayAudioLoop(std::string_view name, bool loop) {
    if (AudioManager::I()) AudioManager::I()->PlaySample(name, loop);
}

}  // namespace game
