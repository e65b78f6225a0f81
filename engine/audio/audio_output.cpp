/*
 * Chooses where the world's sound goes by replacing the audio system's one mixer, either with one
 * for the speakers or with one that renders into memory as time passes. Whichever was set up last
 * takes over from the other.
 */
#include "engine/audio/audio_output.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/base/files.h"

namespace engine {

namespace {

/// Without a card or a sound server, ALSA fills the terminal with complaints before it gives up.
bool may_have_speakers() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return folder_exists("/dev/snd") || std::getenv("PULSE_SERVER") || std::getenv("ALSOFT_DRIVERS") ||
           (runtime && folder_exists(std::string(runtime) + "/pulse"));
}

}  // namespace

bool open_speakers() {
    auto& mixer = world().system<detail::AudioSystem>().mixer;
    // The old mixer is gone before the next one starts, and stays gone if none can be had.
    mixer.reset();
    if (may_have_speakers()) mixer = detail::Mixer::for_speakers();
    if (!mixer) log_info("There is no sound device, so nothing will be heard");
    return mixer != nullptr;
}

AudioCapture::AudioCapture() {
    auto& audio = world().system<detail::AudioSystem>();
    audio.mixer.reset();
    audio.mixer = detail::Mixer::for_memory(sample_rate);
    if (!audio.mixer) throw std::runtime_error("cannot start OpenAL's mixer");

    mixed_ = audio.on_time_passed.subscribe([this, &audio, frames_owed = 0.0](double seconds) mutable {
        frames_owed += seconds * sample_rate;
        const auto frames = static_cast<std::size_t>(frames_owed);
        // The fraction is carried over, so that rounding does not add up: steps of 1/90 s owe
        // 533.33 frames, and about every third renders 534.
        frames_owed -= static_cast<double>(frames);
        samples_.resize(samples_.size() + 2 * frames);
        audio.mixer->render(std::span(samples_).last(2 * frames));
    });
}

AudioCapture::~AudioCapture() {
    // The capture may outlive the world, and then there is no mixer left to remove.
    if (World::current()) world().system<detail::AudioSystem>().mixer.reset();
}

}  // namespace engine
