/*
 * Plays music on two sources that swap roles, effects on a pool of sources, and one special voice
 * apart from both. A new track moves to the other music source and `start_fade` blends the two;
 * `fadeCO` holds the current fade, so a new one replaces the old. Pooled effects get their source
 * from `take_source`, which treats a playing or looping source as taken. The timed work runs in
 * routines and delayed calls, which `ResetSources` ends together.
 */
#include "game/flow/audio/audio_manager.h"

#include <ranges>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "vexo/hub/player_settings.h"

namespace game {

void AudioManager::describe(engine::Describe<AudioManager>& type) {
    type.field("factorMusicVolume", &AudioManager::factorMusicVolume);
    type.field("timerFade", &AudioManager::timerFade);
    type.field("musics", &AudioManager::musics);
    type.field("clips", &AudioManager::clips);
    type.property("music", [](const AudioManager& audio) {
        return audio.currentMusic->playing() ? audio.currentMusic->clip->name : std::string();
    });
    // Lambdas pick the overloads that take a name.
    type.method("Music", [](AudioManager& audio, std::string_view name) { audio.Music(name); });
    type.method("PlaySample", [](AudioManager& audio, std::string_view name) { audio.PlaySample(name); });
    type.method("FadeOutMusic", &AudioManager::FadeOutMusic);
    type.method("FadeInMusic", &AudioManager::FadeInMusic);
    type.method("ResetSources", &AudioManager::ResetSources);
}
ENGINE_TYPE(AudioManager);

void AudioManager::on_create() {
    // A later manager removes its own object, and the first one stays in charge.
    if (instance) return engine::destroy_now(object());
    instance = this;
    engine::make_persistent(object());
    for (Source& source : sourcesClips) source = object().add<engine::AudioSource>();
    for (Source& source : sourcesMusics) source = object().add<engine::AudioSource>();
    specialSourceClip = object().add<engine::AudioSource>();
    object().add<engine::AudioListener>();
    // Both are set from the start, so the fades can use them without a null check.
    currentMusic = sourcesMusics[0];
    prevMusic = sourcesMusics[1];
}

void AudioManager::on_start() {
    const auto settings = vexo::PlayerSettings::instance();
    // Without settings, music and sounds keep their default, on.
    if (!settings) return;
    settings->on_music_enabled.add(*this, [this] { EnableMusic(true); });
    settings->on_music_disabled.add(*this, [this] { EnableMusic(false); });
    settings->on_sfx_enabled.add(*this, [this] { EnableSounds(true); });
    settings->on_sfx_disabled.add(*this, [this] { EnableSounds(false); });
}

// Effects are searched before music, so an effect wins when both have the name. Empty entries are
// skipped.
AudioManager::Clip AudioManager::clip(std::string_view name) const {
    for (const auto* catalogue : {&clips, &musics}) {
        for (const Clip& candidate : *catalogue) {
            if (candidate && candidate->name == name) return candidate;
        }
    }
    return nullptr;
}

void AudioManager::Music(Clip music) {
    prevMusic = currentMusic;
    // With two sources the index alternates 0, 1, 0, so the track that was playing stays on its
    // own source to be faded out.
    idMusicSource = (idMusicSource + 1) % sourcesMusics.size();
    currentMusic = sourcesMusics[idMusicSource];
    currentMusic->clip = std::move(music);
    if (!currentMusic->clip) return;
    currentMusic->loop = true;
    FadeInMusic();
}

void AudioManager::FadeInMusic() {
    // Silent before it starts, so that no moment is heard at the source's old volume.
    currentMusic->volume = 0;
    currentMusic->play();
    start_fade();
}

void AudioManager::FadeOutMusic() {
    if (!currentMusic->clip) return;
    fadeCO.stop();
    // Stopping the fade may leave the earlier track half faded, and `fade_out` looks after the
    // current one only.
    prevMusic->stop();
    fadeCO = start_routine(fade_out());
}

void AudioManager::start_fade() {
    fadeCO.stop();
    if (MUSIC_ON) {
        fadeTimer = timerFade;
        fadeCO = start_routine(cross_fade());
    } else {
        // The current track keeps playing at volume 0, so that `EnableMusic` can later fade it in
        // from wherever it has got to.
        prevMusic->stop();
        currentMusic->volume = 0;
    }
}

engine::Routine AudioManager::cross_fade() {
    do {
        // Clamped to 0, so that the last step has an outgoing share of exactly 0, at which
        // `mix_music` stops the old track. With a fade of 2 seconds and 1.5 left, the share is
        // 0.75 and the new track is at 0.25 of the music volume.
        fadeTimer = std::max(fadeTimer - engine::Clock::real_delta(), 0.0f);
        mix_music(engine::inverse_lerp(0, timerFade, fadeTimer));
        co_await engine::next_frame();
    } while (fadeTimer > 0);
}

void AudioManager::mix_music(float outgoing_share) {
    // The minimum keeps the old track from getting louder. One interrupted at 0.4 while fading in
    // stays there until its share falls below that.
    prevMusic->volume = std::min(prevMusic->volume, outgoing_share * factorMusicVolume);
    currentMusic->volume = (1 - outgoing_share) * factorMusicVolume;
    if (outgoing_share == 0) prevMusic->stop();
}

engine::Routine AudioManager::fade_out() {
    // Tells `ResetSources` that there is no cross-fade to complete.
    fadeTimer = 0;
    // A local copy, so the routine stays with this track even if `currentMusic` changes.
    const Source music = currentMusic;
    const float volume = music->volume;
    for (float left = timerFade; left > 0; left -= engine::Clock::real_delta()) {
        // Scales from the volume at the start: 0.8 with 0.5 of 2 seconds left gives 0.2.
        music->volume = volume * left / timerFade;
        co_await engine::next_frame();
    }
    music->volume = 0;
    music->stop();
}

AudioManager::Source AudioManager::take_source(const Clip& sample) {
    if (!sample || !SOUNDS_ON) return {};
    for (const Source& source : sourcesClips | std::views::reverse) {
        // A silent source that loops is one reserved by `PlayDelayed`.
        if (source->playing() || source->loop) continue;
        source->clip = sample;
        // The previous user may have left another volume.
        source->volume = 1;
        return source;
    }
    return {};
}

void AudioManager::PlaySample(Clip sample, bool loop, float volume) {
    const Source source = take_source(sample);
    if (!source) return;
    source->loop = loop;
    source->volume = volume;
    if (!disable) source->play();
}

void AudioManager::PlaySampleSpecial(Clip sample, bool loop, float volume) {
    if (!sample || !SOUNDS_ON) return;
    specialSourceClip->loop = loop;
    specialSourceClip->clip = std::move(sample);
    specialSourceClip->volume = volume;
    specialSourceClip->play();
}

void AudioManager::StopSampleSpecial() { specialSourceClip->stop(); }

void AudioManager::PlayDelayed(Clip sample, float delay, float volume) {
    const Source source = take_source(sample);
    if (!source) return;
    source->volume = volume;
    // Marks the source as taken while it is still silent. The flag is cleared before playing, so
    // the clip sounds once, and the source is freed even if sounds went off meanwhile.
    source->loop = true;
    call_after(delay, [this, source] {
        source->loop = false;
        if (SOUNDS_ON) source->play();
    });
}

void AudioManager::PlaySampleFor(Clip sample, float seconds, AudioCallback callback) {
    if (const Source source = take_source(sample)) start_routine(loop_for(source, seconds, std::move(callback)));
}

engine::Routine AudioManager::loop_for(Source source, float seconds, AudioCallback callback) {
    source->loop = true;
    source->play();
    if (seconds > 0) co_await engine::seconds(seconds);
    while (callback && callback(*source)) co_await engine::end_of_frame();
    // Lets the current pass run to its end instead of cutting it off.
    source->loop = false;
}

void AudioManager::PlaySamples(AudioCallback callback, std::vector<Repeat> values) {
    if (SOUNDS_ON) start_routine(play_sequence(std::move(callback), std::move(values)));
}

engine::Routine AudioManager::play_sequence(AudioCallback callback, std::vector<Repeat> values) {
    for (const auto& [name, count] : values) {
        const Clip sample = clip(name);
        // A negative count skips this loop, and so does an unknown clip. Turning sounds off ends
        // the repeats.
        for (int played = 0; sample && SOUNDS_ON && played < count;) {
            const Source source = take_source(sample);
            if (source) {
                source->play();
                ++played;
            }
            // Waits out the clip before the next one. With no free source the wait is 0 and the
            // play is not counted, so {"a", 2} still sounds twice, only later.
            co_await engine::seconds(source ? sample->length() : 0);
        }
        // Reached with a source only for a negative count. The loop flag stays set afterwards, as
        // ending the sound is left to the callback.
        if (const Source source = count < 0 ? take_source(sample) : nullptr) {
            source->loop = true;
            source->play();
            while (callback && callback(*source)) co_await engine::end_of_frame();
        }
    }
}

void AudioManager::DisableFor(float seconds) {
    disable = true;
    call_after(seconds, [this] { disable = false; });
}

void AudioManager::ResetSources() {
    // Left half way, a cross-fade would keep both tracks playing.
    if (fadeCO.running() && fadeTimer > 0) mix_music(0);
    stop_routines();
    for (const Source& source : sourcesClips) {
        source->stop();
        // Also frees the sources that `PlayDelayed` had reserved.
        source->loop = false;
    }
    // The timer that would have cleared this has been stopped with the rest.
    disable = false;
}

void AudioManager::EnableMusic(bool on) {
    // Acts only on a change, so repeating the same setting does not restart the fade.
    if (std::exchange(MUSIC_ON, on) != on) start_fade();
}

void AudioManager::EnableSounds(bool on) {
    // Turning sounds on starts nothing by itself; the next request is heard.
    if (std::exchange(SOUNDS_ON, on) == on || on) return;
    for (const Source& source : sourcesClips) source->stop();
}

}  // namespace game
