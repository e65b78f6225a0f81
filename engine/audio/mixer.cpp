#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

namespace engine::detail {

namespace {

constexpr std::size_t max_voices = 64;
/// A longer clip is decoded in the background, and joins in where the clock has got to.
constexpr float short_clip_seconds = 4;

void apply(ALuint voice, const Sounding& sounding) {
    alSourcef(voice, AL_GAIN, sounding.gain);
    alSourcef(voice, AL_PITCH, sounding.pitch);
    alSourcei(voice, AL_LOOPING, sounding.loop && !sounding.ended);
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
    return std::unique_ptr<Mixer>(device->context ? new Mixer(std::move(device), false) : nullptr);
}

std::unique_ptr<Mixer> Mixer::for_memory(int sample_rate) {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sample_rate, 0};
    auto device = std::make_unique<Device>(alcLoopbackOpenDeviceSOFT(nullptr), format);
    return std::unique_ptr<Mixer>(device->context ? new Mixer(std::move(device), true) : nullptr);
}

Mixer::Mixer(std::unique_ptr<Device> device, bool may_stall) : device_(std::move(device)), may_stall_(may_stall) {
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
        apply(voice->id, sounding);
        if (std::exchange(voice->paused, sounding.paused) != sounding.paused) {
            (sounding.paused ? alSourcePause : alSourcePlay)(voice->id);
        }
    }
}

void Mixer::render(std::span<float> samples) {
    alcRenderSamplesSOFT(device_->handle, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

void Mixer::start_voice(const Sounding& sounding) {
    const AudioClip& clip = *sounding.clip;
    if (!may_stall_ && clip.length() > short_clip_seconds && !clip.decode_ahead()) return;
    Voice voice{0, sounding.source, sounding.take};
    alGenSources(1, &voice.id);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer_for(sounding.clip)));
    alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(voice.id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(voice.id, AL_SEC_OFFSET, sounding.time);
    apply(voice.id, sounding);
    alSourcePlay(voice.id);
    voices_.push_back(voice);
}

unsigned Mixer::buffer_for(const std::shared_ptr<AudioClip>& clip) {
    ALuint& buffer = buffers_[clip];
    if (buffer != 0) return buffer;
    const int channels = std::min(clip->channels(), 2);
    const std::vector<std::int16_t> pcm = clip->pcm();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sample_rate());
    return buffer;
}

void Mixer::free_unused_buffers(std::span<const Sounding> soundings) {
    // Effects stay at hand; music is decoded again in the background when it is next heard.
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
