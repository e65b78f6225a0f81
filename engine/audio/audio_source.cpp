/*
 * Keeps the playing state and position of a source, while the audio system advances it and passes
 * it on to the mixer. A source counts as started while started_ holds its clip.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/describe.h"

namespace engine {

void AudioSource::describe(Describe<AudioSource>& type) {
    type.field("clip", &AudioSource::clip);
    type.field("volume", &AudioSource::volume);
    type.field("pitch", &AudioSource::pitch);
    type.field("loop", &AudioSource::loop);
    type.field("play_on_enable", &AudioSource::play_on_enable);
    type.field("priority", &AudioSource::priority);
    type.field("spatial_blend", &AudioSource::spatial_blend);
    type.field("rolloff", &AudioSource::rolloff);
    type.field("min_distance", &AudioSource::min_distance);
    type.field("max_distance", &AudioSource::max_distance);
    type.field("doppler_level", &AudioSource::doppler_level);
    type.field("reverb_zone_mix", &AudioSource::reverb_zone_mix);
    type.property("playing", &AudioSource::playing);
    type.method("play", &AudioSource::play);
    type.method("stop", &AudioSource::stop);
}
ENGINE_TYPE(AudioSource);

void AudioSource::play() {
    // Comes before the checks, so a call that cannot start anything still ends the old sound.
    stop();
    if (!clip || !enabled() || !object().active_in_hierarchy() || clip->frames() == 0) return;
    started_ = clip;
    world().system<detail::AudioSystem>().add(*this);
}

void AudioSource::stop() {
    started_.reset();
    time_ = 0;
    paused_ = false;
    // The audio system drops playbacks whose noted take differs from this one.
    ++take_;
}

void AudioSource::pause() { paused_ = started_ != nullptr; }

void AudioSource::resume() { paused_ = false; }

void AudioSource::on_enable() {
    if (play_on_enable) play();
}

void AudioSource::advance(double seconds) {
    if (!playing() || suspended_) return;
    // A negative pitch counts as 0, so the position never runs backwards.
    time_ += seconds * std::max(pitch, 0.0f);
    const double length = clip->length();
    if (time_ < length) return;
    // A loop keeps what it ran over: 2.5 seconds into a clip of 2 becomes 0.5.
    time_ = loop ? std::fmod(time_, length) : 0;
    // The take stays the same here, so the end of the sound may still be heard.
    if (!loop) started_.reset();
}

void AudioListener::on_enable() { world().system<detail::AudioSystem>().listener = *this; }
ENGINE_TYPE(AudioListener);

}  // namespace engine
