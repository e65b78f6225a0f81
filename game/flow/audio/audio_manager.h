#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The game's one sound player: music that cross-fades, twelve effects at a time, and one voice that never overlaps
/// itself. A request for an unknown clip, with sounds off or with no source free does nothing. It survives scene loads.
class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    /// Asked once a frame; true keeps going. It may stop the source.
    using AudioCallback = std::function<bool(engine::AudioSource&)>;

    /// One step of `PlaySamples`: a clip so many times over or, for a negative count, in a loop.
    struct Repeat {
        std::string name;
        int count = 1;
    };

    float factorMusicVolume = 1;
    float timerFade = 1;  ///< Real seconds.
    std::vector<Clip> musics, clips;

    static void describe(engine::Describe<AudioManager>& type);
    static engine::Ref<AudioManager> I() { return instance; }

    /// Null when neither catalogue has it.
    Clip clip(std::string_view name) const;

    void Music(Clip music);
    void Music(std::string_view name) { Music(clip(name)); }
    void FadeOutMusic();
    void FadeInMusic();

    void PlaySample(Clip sample, bool loop = false, float volume = 1);
    void PlaySample(std::string_view name, bool loop = false, float volume = 1) {
        PlaySample(clip(name), loop, volume);
    }
    /// Cuts off whatever the special source was playing.
    void PlaySampleSpecial(Clip sample, bool loop = false, float volume = 1);
    void PlaySampleSpecial(std::string_view name, bool loop = false, float volume = 1) {
        PlaySampleSpecial(clip(name), loop, volume);
    }
    void StopSampleSpecial();
    /// Loops for this much game time, then for as long as the callback wants, then plays to its end.
    void PlaySampleFor(Clip sample, float seconds, AudioCallback callback = {});
    void PlaySampleFor(std::string_view name, float seconds, AudioCallback callback = {}) {
        PlaySampleFor(clip(name), seconds, std::move(callback));
    }
    /// Its source is reserved meanwhile.
    void PlayDelayed(Clip sample, float delay, float volume = 1);
    void PlayDelayed(std::string_view name, float delay, float volume = 1) { PlayDelayed(clip(name), delay, volume); }
    /// One after another. A loop holds the rest up while the callback wants, and it is the callback's to stop.
    void PlaySamples(AudioCallback callback, std::vector<Repeat> values);

    /// Silences `PlaySample`, and nothing else, for this much game time.
    void DisableFor(float seconds);
    /// Stops every effect and everything timed, a fade included. The music and the special source play on.
    void ResetSources();

    /// Music that is off plays on silently.
    void EnableMusic(bool on);
    void EnableSounds(bool on);

private:
    using Source = engine::Ref<engine::AudioSource>;

    void on_create() override;
    void on_start() override;

    /// At full volume with this clip; empty when the clip cannot be played now.
    Source take_source(const Clip& sample);
    void start_fade();
    engine::Routine cross_fade();
    void mix_music(float outgoing_share);
    engine::Routine fade_out();
    engine::Routine loop_for(Source source, float seconds, AudioCallback callback);
    engine::Routine play_sequence(AudioCallback callback, std::vector<Repeat> values);

    static inline engine::Ref<AudioManager> instance;

    std::array<Source, 12> sourcesClips;
    Source specialSourceClip;
    std::array<Source, 2> sourcesMusics;
    std::size_t idMusicSource = 0;
    Source currentMusic, prevMusic;
    float fadeTimer = 0;  ///< Real seconds left.
    engine::RoutineHandle fadeCO;
    bool MUSIC_ON = true, SOUNDS_ON = true;
    bool disable = false;
};

}  // namespace game
