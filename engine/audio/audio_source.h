#pragma once

// Holds AudioSource and AudioListener.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {
class AudioSystem;
}

/// Plays one clip at a time. It follows the clock's real time, with or without anything to hear it, so a pause of the
/// game does not stop it. Every setting may change while it plays; a new clip stops it, and so does disabling it.
///
///     AudioSource: {clip: sounds/effects/Stream, loop: true, volume: 0.4, play_on_enable: true}
class AudioSource : public Component {
public:
    /// How a 3D sound fades between its two distances.
    enum class Rolloff { inverse, linear };

    std::shared_ptr<AudioClip> clip;
    float volume = 1;   ///< 0..1.
    float pitch = 1;    ///< A multiple of the clip's own speed.
    bool loop = false;  ///< Once cleared, the clip ends after its current pass.
    bool play_on_enable = false;
    int priority = 128;  ///< When too many sounds play at once, the lowest numbers are heard.

    float spatial_blend = 0;  ///< From 0, the same everywhere, to 1, heard from the object's place.
    Rolloff rolloff = Rolloff::inverse;
    float min_distance = 1, max_distance = 500;
    float doppler_level = 1;
    float reverb_zone_mix = 1;  ///< Kept for its readers: no scene has a reverberating zone.

    static void describe(Describe<AudioSource>& type);

    /// From the start. Nothing happens without a clip, or while the source is disabled.
    void play();
    void stop();
    void pause();
    /// Goes on from where `pause` left it.
    void resume();
    /// False while paused.
    bool playing() const { return started_ && started_ == clip && !paused_; }
    /// Seconds into the clip.
    float time() const { return static_cast<float>(time_); }

private:
    friend detail::AudioSystem;

    void on_enable() override;
    void on_disable() override { stop(); }
    void on_app_pause(bool paused) override { suspended_ = paused; }
    void advance(double seconds);

    std::shared_ptr<AudioClip> started_;
    double time_ = 0;
    unsigned take_ = 0;  ///< Moves on whenever what is being heard must be cut off.
    bool paused_ = false, suspended_ = false;
};

/// Where 3D sounds are heard from: the one that was enabled last, or without any, the origin.
class AudioListener : public Component {
private:
    void on_enable() override;
};

}  // namespace engine
