/*
 * Reads clips from files, writes them as 16-bit PCM WAV and trims their silence. Saving sizes one
 * buffer for the header and all samples, fills it in file order and writes it out at once.
 * Trimming works on interleaved samples and cuts only between whole frames, a frame being one
 * sample for each channel.
 */
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "morlinx/core/bytes/buffer.h"
#include "morlinx/core/files/files.h"
#include "morlinx/media/sound/sounds.h"

namespace zun {
namespace {

constexpr int bytes_per_sample = 2;

bool has_wav_extension(const std::string& name) {
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".wav") == 0;
}

void write_wav_header(Buffer& file, const engine::AudioClip& clip, int data_size) {
    constexpr std::int16_t pcm = 1;
    const int frame_size = clip.channels() * bytes_per_sample;
    const auto tag = [&file](std::string_view text) { file.w(engine::bytes_of(text), -1, 0, false); };

    tag("RIFF");
    // The RIFF size does not count its own tag and size field, which are the 8 bytes taken off.
    file.w(Sounds::HEADER_SIZE + data_size - 8);
    tag("WAVE");

    tag("fmt ");
    file.w(16);
    file.w(pcm);
    file.w(static_cast<std::int16_t>(clip.channels()));
    file.w(clip.sample_rate());
    // In stereo at 44100 Hz a frame is 4 bytes, which makes 176400 bytes a second.
    file.w(clip.sample_rate() * frame_size);
    file.w(static_cast<std::int16_t>(frame_size));
    file.w(static_cast<std::int16_t>(8 * bytes_per_sample));

    tag("data");
    file.w(data_size);
}

// The clamp keeps the cast within 16 bits. The fraction is cut off, so 0.5 becomes 16383, and -1
// becomes -32767.
std::int16_t to_pcm(float sample) {
    return std::isnan(sample) ? 0 : static_cast<std::int16_t>(engine::clamp(sample, -1, 1) * 32767);
}

}  // namespace

Sounds::Clip Sounds::LoadClip(const std::string& path) {
    const Clip clip = engine::AudioClip::read(path);
    // Without a slash, rfind gives npos, and npos + 1 is 0, so the whole path becomes the name.
    if (clip) clip->name = path.substr(path.rfind('/') + 1);
    return clip;
}

bool Sounds::SaveClip(std::string filename, const engine::AudioClip& clip) {
    if (!has_wav_extension(filename)) filename += ".wav";
    const int data_size = static_cast<int>(clip.samples().size()) * bytes_per_sample;
    Buffer file(HEADER_SIZE + data_size);
    write_wav_header(file, clip, data_size);
    for (const float sample : clip.samples()) file.w(to_pcm(sample));
    save_bytes(filename, *file.data, true);
    return true;
}

Sounds::Clip Sounds::TrimSilence(const engine::AudioClip& clip, float min) {
    return TrimSilence(clip.samples(), min, clip.channels(), clip.sample_rate());
}

Sounds::Clip Sounds::TrimSilence(std::span<const float> samples, float min, int channels, int hz, bool, bool) {
    if (channels < 1) throw std::invalid_argument("a clip has at least one channel");
    const auto is_loud = [min](float sample) { return std::abs(sample) > min; };
    // Steps back to the first channel of the frame: in stereo, sample 5 gives sample 4. Starting
    // inside a frame would swap the channels.
    const auto start_of_frame = [&](auto sample) { return sample - (sample - samples.begin()) % channels; };

    const auto first_loud = std::ranges::find_if(samples, is_loud);
    if (first_loud == samples.end()) return nullptr;
    const auto last_loud = std::find_if(samples.rbegin(), samples.rend(), is_loud).base() - 1;
    std::vector<float> kept(start_of_frame(first_loud), start_of_frame(last_loud));
    return kept.empty() ? nullptr : std::make_shared<engine::AudioClip>("TempClip", std::move(kept), channels, hz);
}

}  // namespace zun
