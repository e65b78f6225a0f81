#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"

namespace engine::detail {

/// How one source should sound in this frame.
struct Sounding {
    std::uint64_t source = 0;  ///< The component's serial.
    unsigned take = 0;
    std::shared_ptr<AudioClip> clip;
    float time = 0, gain = 1, pitch = 1;
    Vec3 direction;  ///< As the listener faces; zero is all around.
    bool loop = false, paused = false;
    bool ended = false;  ///< The clock has reached the clip's end, and the device may have a little left to play.
};

/// An OpenAL device that is kept in step with the sources.
class Mixer {
public:
    /// Each is null when the device cannot be opened.
    static std::unique_ptr<Mixer> for_speakers();
    static std::unique_ptr<Mixer> for_memory(int sample_rate);
    ~Mixer();

    /// Whatever is not listed falls silent. When voices run short, the first in the list get them.
    void play(std::span<const Sounding> soundings);
    /// The next stereo samples of a mixer for memory, however many.
    void render(std::span<float> samples);

private:
    struct Device;
    struct Stream;
    struct Voice {
        unsigned id = 0;
        std::uint64_t source = 0;
        unsigned take = 0;
        bool paused = false;
        std::unique_ptr<Stream> stream;  ///< Null when the whole clip is in one buffer.
    };

    explicit Mixer(std::unique_ptr<Device> device);
    void start_voice(const Sounding& sounding);
    static void keep_streaming(Voice& voice, const Sounding& sounding);
    unsigned buffer_for(const std::shared_ptr<AudioClip>& clip);
    void free_unused_buffers(std::span<const Sounding> soundings);

    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::map<std::shared_ptr<AudioClip>, unsigned> buffers_;
};

}  // namespace engine::detail
