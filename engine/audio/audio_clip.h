#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Value;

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
    /// Whether `pcm` would return at once. If not, decoding goes on in the background.
    bool decode_ahead() const;

private:
    struct Format {
        int channels = 1, sample_rate = 44100, frames = 0;
    };

    struct Decoding;

    explicit AudioClip(std::string path);
    const Format& format() const;
    std::size_t sample_count() const;

    std::string path_;
    mutable Format format_;
    mutable bool opened_ = false, decoded_ = false;
    mutable std::vector<float> samples_;
    mutable std::shared_ptr<Decoding> decoding_;
};

}  // namespace engine
