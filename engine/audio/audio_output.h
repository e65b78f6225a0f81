#pragma once

#include <span>
#include <vector>

#include "engine/base/event.h"

/// Until one of these is used, nothing is decoded or mixed.
namespace engine {

/// From now on the world's sound goes to the system's default device. Without one it logs a line, stays silent and
/// returns false.
bool open_speakers();

/// Mixes the world's sound into memory, frame by frame, in place of any speakers.
class AudioCapture {
public:
    static constexpr int sample_rate = 48000;

    /// Throws when the mixer cannot be started.
    AudioCapture();
    ~AudioCapture();

    /// Left and right in turn.
    std::span<const float> samples() const { return samples_; }
    void clear() { samples_.clear(); }

private:
    std::vector<float> samples_;
    Subscription mixed_;
};

}  // namespace engine
