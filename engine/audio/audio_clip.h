#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Value;

/// The first one or two channels of a sound file, interleaved, as 16-bit sound for the speakers, read a piece at a time
/// from any frame on. One thread at a time.
class PcmStream {
public:
    ~PcmStream();

    int channels() const { return channels_; }
    /// Fills `pcm` with whole frames from where the last read or seek left off; fewer only at the end of the file.
    /// Returns the frames read.
    std::size_t read(std::span<std::int16_t> pcm);
    /// To a frame from the start; past the end is at the end.
    void seek(std::size_t frame);

private:
    friend class AudioClip;
    struct File;

    explicit PcmStream(std::unique_ptr<File> file);

    std::unique_ptr<File> file_;
    int channels_;
    std::vector<std::int16_t> piece_;  ///< All of the file's channels, for a few thousand frames.
};

/// A sound. A file is opened when its length is first asked for, and decoded only when it is heard or its samples are
/// read. A corrupt one is logged by name and is silent, with length 0.
///
/// In data it is a path under content/, such as `sounds/effects/UI_BackExit`; ".ogg" may be left out.
class AudioClip {
public:
    std::string name;  ///< That of its file, without folder and extension.

    /// Samples are -1..1, interleaved by channel. Throws without a channel or a rate.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sample_rate);

    /// Shared with all who ask for the same path. A missing file throws a `ContentError`.
    static std::shared_ptr<AudioClip> from_data(const Value& data);
    /// Any WAV, Ogg or FLAC file, decoded now. Null, and a log line, for a missing or corrupt one.
    static std::shared_ptr<AudioClip> read(const std::string& path);

    int channels() const { return format().channels; }
    int sample_rate() const { return format().sample_rate; }
    /// Samples in each channel.
    int frames() const { return format().frames; }
    /// Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sample_rate()); }

    /// `frames() * channels()` values.
    std::span<const float> samples() const;
    /// The first one or two channels, interleaved, as 16-bit sound for the speakers. A file whose samples have not
    /// been read is decoded straight into this form and nothing is kept, since a minute of music costs 20 MB as
    /// floats and the speakers hold their own copy.
    std::vector<std::int16_t> pcm() const;
    /// The same sound as `pcm`, read as it is heard. Null for a clip made from samples, and for a corrupt file.
    std::unique_ptr<PcmStream> stream() const;

private:
    struct Format {
        int channels = 1, sample_rate = 44100, frames = 0;
    };

    explicit AudioClip(std::string path);
    const Format& format() const;
    std::size_t sample_count() const;

    std::string path_;
    mutable Format format_;
    mutable bool opened_ = false, decoded_ = false;
    mutable std::vector<float> samples_;
};

}  // namespace engine
