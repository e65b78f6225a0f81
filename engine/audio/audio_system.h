#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/world.h"

namespace engine::detail {

/// Moves the playing sources on with the clock, and tells the mixer of them when there is one.
class AudioSystem final : public System {
public:
    std::unique_ptr<Mixer> mixer;
    Ref<AudioListener> listener;
    Event<double> on_time_passed;  ///< Real seconds since the mixer was last told.

    /// It has just begun its clip.
    void add(AudioSource& source);

    void poll() override;
    void settle() override;

private:
    struct Playback {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        unsigned take = 0;
        double seconds_since_end = 0;
        float distance = -1;  ///< From the listener, in the last frame.
    };

    void drop_silenced();
    Sounding sounding_of(Playback& playback) const;

    std::vector<Playback> playbacks_;
};

}  // namespace engine::detail
