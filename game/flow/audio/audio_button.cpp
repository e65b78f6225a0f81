/*
 * Plays a sound through the shared `AudioManager` when its button is clicked or `Play` is called.
 */
#include "game/flow/audio/audio_button.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"

namespace game {

void AudioButton::describe(engine::Describe<AudioButton>& type) {
    type.field("sampleName", &AudioButton::sampleName);
    type.field("sample", &AudioButton::sample);
    type.method("Play", &AudioButton::Play);
}
ENGINE_TYPE(AudioButton);

// The object needs its `Button` by the time this runs.
void AudioButton::on_create() { object().get<engine::ui::Button>()->on_click.add(*this, &AudioButton::Play); }

void AudioButton::Play() {
    // An unknown name gives a null clip, which `PlaySample` ignores.
    if (const auto audio = AudioManager::I()) audio->PlaySample(sample ? sample : audio->clip(sampleName));
}

}  // namespace game
