/*
 * Keeps the list of playbacks, moves them along with real time and describes them to the mixer.
 * Polling advances the sources; settling turns what is left into soundings. Both first drop
 * playbacks that were stopped, replaced or have long ended.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace engine::detail {

namespace {

constexpr float speed_of_sound = 34300;  // Centimetres a second.
/// How long a device may lag behind the clock.
constexpr double tail_seconds = 0.25;

float loudness_at(const AudioSource& source, float distance) {
    if (distance <= source.min_distance) return 1;
    if (source.rolloff == AudioSource::Rolloff::linear) {
        return inverse_lerp(source.max_distance, source.min_distance, distance);
    }
    // With distances 1 and 500, a sound at 10 has a gain of 0.1, and from 500 on it stays at
    // 0.002.
    return source.min_distance / std::min(distance, source.max_distance);
}

}  // namespace

void AudioSystem::add(AudioSource& source) { playbacks_.push_back({source, source.clip, source.take_}); }

void AudioSystem::poll() {
    const double seconds = Clock::real_delta();
    // Subscribers are told before the sources advance, so a capture renders the time that has
    // passed with what the mixer was last given.
    on_time_passed(seconds);
    drop_silenced();
    for (Playback& playback : playbacks_) {
        playback.source->advance(seconds);
        if (!playback.source->started_) playback.seconds_since_end += seconds;
    }
}

void AudioSystem::settle() {
    drop_silenced();
    if (!mixer) return;
    // Puts the lowest numbers, the most important, first in the mixer's list. Equal ones keep
    // their order.
    std::ranges::stable_sort(playbacks_, {}, [](const Playback& playback) { return playback.source->priority; });
    std::vector<Sounding> soundings;
    for (Playback& playback : playbacks_) soundings.push_back(sounding_of(playback));
    mixer->play(soundings);
}

void AudioSystem::drop_silenced() {
    std::erase_if(playbacks_, [](const Playback& playback) {
        AudioSource* source = playback.source.get();
        // Stopping moves the take on, so the next line drops the playback. One that ran out keeps
        // its take and stays for the tail.
        if (source && source->started_ && source->started_ != source->clip) source->stop();
        return !source || source->take_ != playback.take || playback.seconds_since_end > tail_seconds;
    });
}

Sounding AudioSystem::sounding_of(Playback& playback) const {
    const AudioSource& source = *playback.source;
    Sounding sounding{.source = source.serial(),
                      .take = playback.take,
                      .clip = playback.clip,
                      .time = source.time(),
                      .gain = clamp01(source.volume),
                      .pitch = std::max(source.pitch, 0.0f),
                      .direction = {},
                      .loop = source.loop,
                      .paused = source.paused_ || source.suspended_,
                      .ended = !source.started_};
    const float blend = clamp01(source.spatial_blend);
    if (blend == 0) return sounding;

    Vec3 offset = source.object().position();
    if (listener) offset = listener->object().direction_to_local(offset - listener->object().position());
    const float distance = length(offset);
    sounding.gain *= lerp(1.0f, loudness_at(source, distance), blend);
    // A partial blend pulls the direction towards straight ahead.
    sounding.direction = normalized(offset) * blend + Vec3::forward * (1 - blend);
    const float earlier = std::exchange(playback.distance, distance);
    // Without an earlier distance or any time passed there is no speed to work out.
    if (earlier >= 0 && Clock::real_delta() > 0) {
        const float receding = (distance - earlier) / Clock::real_delta();
        // Moving away at 3430 with full level and blend divides the pitch by 1.1. The clamp keeps
        // the change between half and double.
        sounding.pitch /= clamp(1 + source.doppler_level * blend * receding / speed_of_sound, 0.5f, 2);
    }
    return sounding;
}

}  // namespace engine::detail
