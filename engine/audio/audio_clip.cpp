/*
 * Loads sounds through libsndfile as late as possible and hands them out as floats, as 16-bit
 * sound or as a stream. A clip made from a path holds nothing at first: asking for its format
 * reads the header, and asking for its samples decodes and keeps them. The opened_ and decoded_
 * flags make each of these steps happen once, behind const methods. A clip made from samples
 * starts with both set and never touches a file.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/value.h"

namespace engine {

namespace {

/// Samples of all channels. It keeps a damaged header from claiming all memory.
constexpr sf_count_t max_samples = sf_count_t{1} << 28;

struct SoundFile {
    explicit SoundFile(const std::string& path) : handle(sf_open(path.c_str(), SFM_READ, &info), sf_close) {}

    // The handle is tested first, since a failed open may leave 0 channels to divide by. Dividing
    // the limit avoids a product that could overflow; a stereo file may have 2^27 frames.
    bool usable() const { return handle && info.frames > 0 && info.frames <= max_samples / info.channels; }

    // Has to stay declared ahead of the handle, whose initializer has sf_open fill it in.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> handle;
};

/// Exactly `count` samples: what the file lacks is silence. Any thread.
std::vector<float> decode_file(const std::string& path, std::size_t count) {
    // The vector starts out as zeros, so whatever is not read stays silent.
    std::vector<float> samples(count);
    const SoundFile file(path);
    if (file.usable()) sf_read_float(file.handle.get(), samples.data(), static_cast<sf_count_t>(count));
    return samples;
}

std::string stem_of(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. Just the last extension is
    // cut: a/b.c.ogg gives b.c.
    const std::string file = path.substr(path.rfind('/') + 1);
    return file.substr(0, file.rfind('.'));
}

}  // namespace

struct PcmStream::File : SoundFile {
    using SoundFile::SoundFile;
};

PcmStream::PcmStream(std::unique_ptr<File> file)
    : file_(std::move(file)), channels_(std::min(file_->info.channels, 2)) {
    constexpr std::size_t piece_frames = 4096;
    piece_.resize(piece_frames * static_cast<std::size_t>(file_->info.channels));
}

PcmStream::~PcmStream() = default;

std::size_t PcmStream::read(std::span<std::int16_t> pcm) {
    const auto width = static_cast<std::size_t>(file_->info.channels), kept = static_cast<std::size_t>(channels_);
    const std::size_t frames = pcm.size() / kept;
    std::size_t done = 0;
    while (done < frames) {
        const auto wanted = static_cast<sf_count_t>(std::min(piece_.size() / width, frames - done));
        const auto read = static_cast<std::size_t>(sf_readf_short(file_->handle.get(), piece_.data(), wanted));
        for (std::size_t frame = 0; frame < read; ++frame) {
            // Frames lie in the piece at the file's width and are packed to one or two channels:
            // of six channels, samples 0 and 1 are kept and the next four skipped.
            std::copy_n(&piece_[frame * width], kept, &pcm[(done + frame) * kept]);
        }
        done += read;
        if (read == 0) break;
    }
    return done;
}

void PcmStream::seek(std::size_t frame) {
    // libsndfile refuses a position past the end and would stay where it was, hence the limit.
    sf_seek(file_->handle.get(), std::min(static_cast<sf_count_t>(frame), file_->info.frames), SEEK_SET);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sample_rate)
    : name(std::move(name)), opened_(true), decoded_(true), samples_(std::move(samples)) {
    if (channels < 1 || sample_rate < 1) throw std::invalid_argument("a sound needs a channel and a sample rate");
    // A last frame that is not whole is dropped: 7 samples in 2 channels make 3 frames, and the
    // resize below leaves 6 samples. pcm relies on whole frames.
    format_ = {channels, sample_rate, static_cast<int>(samples_.size()) / channels};
    samples_.resize(sample_count());
}

// The name is declared first, so it is taken from the path before the path is moved away.
AudioClip::AudioClip(std::string path) : name(stem_of(path)), path_(std::move(path)) {}

std::shared_ptr<AudioClip> AudioClip::from_data(const Value& data) {
    static std::map<std::string, std::shared_ptr<AudioClip>> loaded;
    std::string path = content_path(data.as_text());
    if (!file_exists(path)) path += ".ogg";
    if (!file_exists(path)) data.fail(fmt::format("there is no sound content/{}.ogg", data.as_text()));
    // The key is the path that was found, so a sound named with and without .ogg is one clip. The
    // map keeps each clip until the program ends.
    std::shared_ptr<AudioClip>& clip = loaded[path];
    if (!clip) clip.reset(new AudioClip(path));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::read(const std::string& path) {
    std::shared_ptr<AudioClip> clip(new AudioClip(path));
    return clip->samples().empty() ? nullptr : clip;
}

const AudioClip::Format& AudioClip::format() const {
    // The flag is set before the attempt, so a corrupt file is logged once. It keeps the default
    // format, whose rate of 44100 lets length come out as 0 rather than divide by 0.
    if (std::exchange(opened_, true)) return format_;
    const SoundFile file(path_);
    if (file.usable()) {
        format_ = {file.info.channels, file.info.samplerate, static_cast<int>(file.info.frames)};
    } else {
        log_error("Cannot read the sound {}", path_);
    }
    return format_;
}

std::size_t AudioClip::sample_count() const {
    return static_cast<std::size_t>(frames()) * static_cast<std::size_t>(channels());
}

std::span<const float> AudioClip::samples() const {
    if (!std::exchange(decoded_, true)) samples_ = decode_file(path_, sample_count());
    return samples_;
}

std::vector<std::int16_t> AudioClip::pcm() const {
    const int channels = std::min(this->channels(), 2);
    if (!decoded_) {
        // What the file lacks is silence.
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames()) * static_cast<std::size_t>(channels));
        if (const auto stream = this->stream()) stream->read(pcm);
        return pcm;
    }
    std::vector<std::int16_t> pcm;
    pcm.reserve(static_cast<std::size_t>(frames()) * static_cast<std::size_t>(channels));
    const auto width = static_cast<std::size_t>(this->channels());
    for (std::size_t frame = 0; frame < samples_.size(); frame += width) {
        for (const float sample : std::span(samples_).subspan(frame, static_cast<std::size_t>(channels))) {
            // Louder samples are clamped first, as they would not fit: 1.5 becomes 32767 and -1
            // becomes -32767.
            pcm.push_back(static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767));
        }
    }
    return pcm;
}

std::unique_ptr<PcmStream> AudioClip::stream() const {
    if (path_.empty()) return nullptr;
    // Each stream opens the file for itself, so several can play one clip at different places.
    auto file = std::make_unique<PcmStream::File>(path_);
    if (!file->usable()) return nullptr;
    return std::unique_ptr<PcmStream>(new PcmStream(std::move(file)));
}

}  // namespace engine
