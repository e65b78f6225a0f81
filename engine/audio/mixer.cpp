#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <deque>
#include <ranges>
#include <utility>

namespace engine::detail {

namespace {

constexpr std::size_t max_voices = 64;
/// A longer clip from a file is streamed: decoded a buffer at a time while it plays.
constexpr float short_clip_seconds = 4;
/// A streamed voice queues up to this many buffers of a quarter second. A second in all rides out a stall of the
/// main thread that long before speakers fall silent, and costs 176 kB at 44.1 kHz in stereo, against 10 MB for a
/// minute's piece in one buffer.
constexpr std::size_t stream_buffers = 4;
constexpr float stream_buffer_seconds = 0.25f;
/// Each frame decodes at most one buffer for a stream, so a start costs about a millisecond and so does no frame more;
/// that keeps up with frames of up to a quarter second.
constexpr std::size_t buffers_a_frame = 1;
/// The most that a mixer for memory renders between two top-ups of its streams. At 48 kHz it is 43 ms, so the three
/// full buffers that a topped-up queue holds last to a pitch of 17.
constexpr std::size_t render_piece_frames = 2048;

ALenum format_of(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

}  // namespace

/// A long clip from a file, decoded into a queue of buffers as its voice plays them. It loops by reading the file
/// again from the start, since OpenAL would loop the queue. Main thread.
struct Mixer::Stream {
    /// A buffer that the voice has still to play, and the frames of the clip that it holds.
    struct Queued {
        ALuint buffer = 0;
        std::size_t first_frame = 0, frames = 0;
    };

    Stream(std::unique_ptr<PcmStream> decoder, int sample_rate)
        : decoder(std::move(decoder)),
          sample_rate(sample_rate),
          pcm(static_cast<std::size_t>(stream_buffer_seconds * static_cast<float>(sample_rate)) *
              static_cast<std::size_t>(this->decoder->channels())),
          spare(stream_buffers) {
        alGenBuffers(static_cast<ALsizei>(spare.size()), spare.data());
    }
    Stream(const Stream&) = delete;
    /// After its voice, which holds the queued buffers.
    ~Stream() {
        for (const Queued& queued : this->queued) spare.push_back(queued.buffer);
        alDeleteBuffers(static_cast<ALsizei>(spare.size()), spare.data());
    }

    /// Takes back what the voice has played, and queues up to `most` more.
    void top_up(ALuint voice, std::size_t most = stream_buffers) {
        ALint played = 0;
        alGetSourcei(voice, AL_BUFFERS_PROCESSED, &played);
        for (; played > 0; --played) {
            alSourceUnqueueBuffers(voice, 1, &queued.front().buffer);
            spare.push_back(queued.front().buffer);
            queued.pop_front();
        }
        if (loop) at_end = false;
        for (; most > 0 && queued.size() < stream_buffers && queue_next(voice); --most) {
        }
    }

    /// Stopped, with buffers queued from a frame of the clip on.
    void restart(ALuint voice, std::size_t frame) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        for (const Queued& queued : this->queued) spare.push_back(queued.buffer);
        queued.clear();
        decoder->seek(frame);
        next_frame = frame;
        at_end = false;
        top_up(voice, buffers_a_frame);
    }

    /// The frame of the clip that the voice is at. Only right after `top_up`.
    std::size_t frame_heard(ALuint voice) const {
        ALint offset = 0;
        alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
        auto ahead = static_cast<std::size_t>(offset);
        for (const Queued& queued : this->queued) {
            if (ahead < queued.frames) return queued.first_frame + ahead;
            ahead -= queued.frames;
        }
        return next_frame;
    }

    /// Whether a pass that the voice has not begun is queued.
    bool wraps_ahead() const {
        return std::ranges::any_of(queued | std::views::drop(1), [](const Queued& q) { return q.first_frame == 0; });
    }

    std::unique_ptr<PcmStream> decoder;
    int sample_rate;
    std::vector<std::int16_t> pcm;  ///< A buffer's worth, as it is filled.
    std::vector<ALuint> spare;
    std::deque<Queued> queued;   ///< In the order in which they are heard.
    std::size_t next_frame = 0;  ///< Of the clip, where the decoder is.
    bool loop = false;
    bool at_end = false;  ///< The decoder has given the last frame, and the voice is not to loop.

private:
    /// A buffer ends where the clip does, so that the next pass starts a buffer of its own.
    bool queue_next(ALuint voice) {
        if (at_end || spare.empty()) return false;
        std::size_t frames = decoder->read(pcm);
        if (frames == 0 && loop && next_frame != 0) {
            decoder->seek(0);
            next_frame = 0;
            frames = decoder->read(pcm);
        }
        at_end = frames == 0;
        if (at_end) return false;
        const ALuint buffer = spare.back();
        spare.pop_back();
        const int channels = decoder->channels();
        alBufferData(buffer, format_of(channels), pcm.data(),
                     static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)),
                     sample_rate);
        alSourceQueueBuffers(voice, 1, &buffer);
        queued.push_back({buffer, next_frame, frames});
        next_frame += frames;
        return true;
    }
};

namespace {

void apply(ALuint voice, const Sounding& sounding, bool streamed) {
    alSourcef(voice, AL_GAIN, sounding.gain);
    alSourcef(voice, AL_PITCH, sounding.pitch);
    alSourcei(voice, AL_LOOPING, !streamed && sounding.loop && !sounding.ended);
    // OpenAL is right-handed.
    alSource3f(voice, AL_POSITION, sounding.direction.x, sounding.direction.y, -sounding.direction.z);
}

}  // namespace

struct Mixer::Device {
    Device(ALCdevice* opened, const ALCint* attributes)
        : handle(opened), context(opened ? alcCreateContext(opened, attributes) : nullptr) {}
    Device(const Device&) = delete;
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (handle) alcCloseDevice(handle);
    }

    ALCdevice* handle;
    ALCcontext* context;
};

std::unique_ptr<Mixer> Mixer::for_speakers() {
    auto device = std::make_unique<Device>(alcOpenDevice(nullptr), nullptr);
    return std::unique_ptr<Mixer>(device->context ? new Mixer(std::move(device)) : nullptr);
}

std::unique_ptr<Mixer> Mixer::for_memory(int sample_rate) {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sample_rate, 0};
    auto device = std::make_unique<Device>(alcLoopbackOpenDeviceSOFT(nullptr), format);
    return std::unique_ptr<Mixer>(device->context ? new Mixer(std::move(device)) : nullptr);
}

Mixer::Mixer(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alcMakeContextCurrent(device_->context);
    alDistanceModel(AL_NONE);
}

Mixer::~Mixer() {
    for (const Voice& voice : voices_) alDeleteSources(1, &voice.id);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void Mixer::play(std::span<const Sounding> soundings) {
    soundings = soundings.first(std::min(soundings.size(), max_voices));
    const auto belongs = [](const Voice& voice, const Sounding& sounding) {
        return voice.source == sounding.source && voice.take == sounding.take;
    };
    std::erase_if(voices_, [&](const Voice& voice) {
        if (std::ranges::any_of(soundings, [&](const Sounding& s) { return belongs(voice, s); })) return false;
        alDeleteSources(1, &voice.id);
        return true;
    });
    free_unused_buffers(soundings);

    for (const Sounding& sounding : soundings) {
        const auto voice = std::ranges::find_if(voices_, [&](const Voice& v) { return belongs(v, sounding); });
        if (voice == voices_.end()) {
            if (!sounding.ended && !sounding.paused) start_voice(sounding);
            continue;
        }
        apply(voice->id, sounding, voice->stream != nullptr);
        if (std::exchange(voice->paused, sounding.paused) != sounding.paused) {
            (sounding.paused ? alSourcePause : alSourcePlay)(voice->id);
        }
        if (voice->stream) keep_streaming(*voice, sounding);
    }
}

void Mixer::render(std::span<float> samples) {
    // In pieces, with the streams topped up before each, since a call may ask for more than they hold.
    while (!samples.empty()) {
        for (const Voice& voice : voices_) {
            if (voice.stream) voice.stream->top_up(voice.id);
        }
        const std::span<float> piece = samples.first(std::min(samples.size(), 2 * render_piece_frames));
        alcRenderSamplesSOFT(device_->handle, piece.data(), static_cast<ALCsizei>(piece.size() / 2));
        samples = samples.subspan(piece.size());
    }
}

void Mixer::start_voice(const Sounding& sounding) {
    const AudioClip& clip = *sounding.clip;
    Voice voice{.source = sounding.source, .take = sounding.take};
    alGenSources(1, &voice.id);
    if (auto decoder = clip.length() > short_clip_seconds ? clip.stream() : nullptr) {
        voice.stream = std::make_unique<Stream>(std::move(decoder), clip.sample_rate());
        voice.stream->loop = sounding.loop;
        voice.stream->restart(voice.id,
                              static_cast<std::size_t>(sounding.time * static_cast<float>(clip.sample_rate())));
    } else {
        alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer_for(sounding.clip)));
        alSourcef(voice.id, AL_SEC_OFFSET, sounding.time);
    }
    alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(voice.id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    apply(voice.id, sounding, voice.stream != nullptr);
    alSourcePlay(voice.id);
    voices_.push_back(std::move(voice));
}

void Mixer::keep_streaming(Voice& voice, const Sounding& sounding) {
    Stream& stream = *voice.stream;
    stream.loop = sounding.loop && !sounding.ended;
    stream.top_up(voice.id, buffers_a_frame);
    ALint state = 0;
    alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
    if (!stream.loop && stream.wraps_ahead()) {
        // The loop was cleared once the next pass was queued.
        stream.restart(voice.id, stream.frame_heard(voice.id));
    } else if (state == AL_STOPPED && !stream.at_end && !sounding.paused && !sounding.ended) {
        // The queue ran dry in a stall: join in where the clock has got to.
        stream.restart(voice.id, static_cast<std::size_t>(sounding.time * static_cast<float>(stream.sample_rate)));
    } else {
        return;
    }
    if (!sounding.paused) alSourcePlay(voice.id);
}

unsigned Mixer::buffer_for(const std::shared_ptr<AudioClip>& clip) {
    ALuint& buffer = buffers_[clip];
    if (buffer != 0) return buffer;
    const std::vector<std::int16_t> pcm = clip->pcm();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format_of(std::min(clip->channels(), 2)), pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sample_rate());
    return buffer;
}

void Mixer::free_unused_buffers(std::span<const Sounding> soundings) {
    // Effects stay at hand; a long clip made from samples is converted again when it is next heard.
    const auto heard = [&](const std::shared_ptr<AudioClip>& clip) {
        return std::ranges::any_of(soundings, [&](const Sounding& sounding) { return sounding.clip == clip; });
    };
    std::erase_if(buffers_, [&](const auto& entry) {
        const bool kept = entry.first.use_count() > 1 && entry.first->length() <= short_clip_seconds;
        if (kept || heard(entry.first)) return false;
        alDeleteBuffers(1, &entry.second);
        return true;
    });
}

}  // namespace engine::detail
