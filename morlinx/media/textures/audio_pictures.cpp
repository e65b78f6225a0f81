/*
 * Draws a clip into a flat texture, as a waveform or as a spectrogram. Both entry points start
 * with begin_picture, which blanks the texture before it looks at the clip, so a flat texture is
 * left black when there turns out to be nothing to draw. The spectrogram moves one Analyser along
 * the clip: analyse fills and transforms its buffers, and strength then reads them, so strength
 * speaks only for the latest analyse.
 */
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "morlinx/core/log.h"
#include "morlinx/media/textures/fft2.h"
#include "morlinx/media/textures/textures.h"

namespace zun::Textures {
namespace {

/// The spectrum of `size` samples around any place in a clip.
class Analyser {
public:
    explicit Analyser(int size) : window_(size), re_(size), im_(size) {
        // FFT2 takes the exponent: 256 has a bit width of 9, which gives 8. Other sizes are
        // rounded down, so 200 would transform 128 points.
        fft_.init(std::bit_width(static_cast<unsigned>(size)) - 1);
        for (int i = 0; i < size; ++i) window_[i] = 2.0 / size * (1 - std::cos(2 * std::numbers::pi * i / size));
    }

    void analyse(std::span<const float> samples, std::ptrdiff_t centre) {
        const std::ptrdiff_t start = centre - std::ssize(window_) / 2;
        for (std::ptrdiff_t i = 0; i < std::ssize(window_); ++i) {
            // Places before the clip or past its end repeat the nearest sample, so `samples` must
            // not be empty.
            const float sample = samples[std::clamp<std::ptrdiff_t>(start + i, 0, std::ssize(samples) - 1)];
            // Samples from -1 to 1 are moved to 0 to 1, which adds a constant that shows in the
            // lowest bins. At a size of 256, silence gives bin 0 a value of 1; strength makes that
            // 1/256, about -48 dB, and returns about 0.6.
            re_[i] = (sample + 1) * 0.5 * window_[i];
            // The last run left its output here.
            im_[i] = 0;
        }
        fft_.run(re_, im_);
    }

    /// From 0 at -120 dB to 1 at 0 dB. Only the real part is divided by the size.
    float strength(int bin) const {
        const double magnitude = std::hypot(re_[bin] / static_cast<double>(re_.size()), im_[bin]);
        const double decibels = 20 * std::log10(magnitude + std::numeric_limits<float>::denorm_min());
        return static_cast<float>((std::clamp(decibels, -120.0, 0.0) + 120) / 120);
    }

private:
    FFT2 fft_;
    std::vector<double> window_, re_, im_;
};

/// False when there is nothing to draw, or nothing to draw on.
bool begin_picture(engine::Texture& texture, const engine::AudioClip* clip) {
    if (!is_2d(texture)) return false;
    Clear(texture, engine::Color::black);
    return clip != nullptr;
}

}  // namespace

bool AudioWave(engine::Texture& t, const engine::AudioClip* clip, engine::Color col) {
    if (!begin_picture(t, clip)) return false;
    const std::span<const float> samples = clip->samples();
    const int middle_row = t.height() / 2;
    const auto middle = static_cast<float>(middle_row), top = static_cast<float>(t.height() - 1);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sample of 0 falls on the middle row. In 64 rows, a sample of 1 gives 64 and is held at
        // 63; a NaN ends on row 0.
        const float y = std::fmin(std::fmax(middle * (samples[i] + 1), 0.0f), top);
        t.set_pixel(static_cast<int>(i * t.width() / samples.size()), static_cast<int>(y), col);
    }
    return true;
}

bool AudioSpectrogram(engine::Texture& t, const engine::AudioClip* clip, const std::function<engine::Color(float)>& col,
                      float level) {
    if (!begin_picture(t, clip)) return false;
    Log::Info(fmt::format("clip {} samples: {} channels: {}", clip->name, clip->frames(), clip->channels()));
    const std::span<const float> samples = clip->samples();
    const std::ptrdiff_t count = std::ssize(samples), step = count / t.width();
    // With fewer samples than columns the loop below would never advance.
    if (step == 0) return false;

    Analyser analyser(2 * t.height());
    for (std::ptrdiff_t offset = 0; offset < count; offset += step) {
        analyser.analyse(samples, offset);
        // The step is rounded down, so there can be more steps than columns: 1000 samples over 300
        // columns take 334 steps of 3. Deriving x from the offset keeps it below the width, and
        // some columns are drawn twice.
        const int x = static_cast<int>(t.width() * offset / count);
        for (int y = 0; y < t.height(); ++y) t.set_pixel(x, y, col(analyser.strength(y / 2)) * level);
    }
    return true;
}

}  // namespace zun::Textures
