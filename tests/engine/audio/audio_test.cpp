#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/base/value.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

constexpr int left = 0, right = 1;

/// The amplitude of one frequency in one channel.
double amplitude(const AudioCapture& capture, double hertz, int channel = left) {
    const auto samples = capture.samples();
    const std::size_t frames = samples.size() / 2;
    double in_phase = 0, across = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double angle = 2 * pi * hertz * static_cast<double>(i) / AudioCapture::sample_rate;
        in_phase += samples[2 * i + static_cast<std::size_t>(channel)] * std::sin(angle);
        across += samples[2 * i + static_cast<std::size_t>(channel)] * std::cos(angle);
    }
    return 2 * std::hypot(in_phase, across) / static_cast<double>(frames);
}

class AudioTest : public support::WorldTest {
protected:
    /// Half a second at 440 Hz.
    Ref<AudioSource> tone = spawn("AudioSource: {clip: ../tests/engine/audio/tone_440}")->get<AudioSource>();

    void listen(AudioCapture& capture) {
        step(2);
        capture.clear();
        run_for(0.2);
    }
};

TEST_F(AudioTest, TheMixHoldsTheClipAtItsPitchAndVolume) {
    AudioCapture capture;
    tone->loop = true;
    tone->play();
    listen(capture);
    const double full = amplitude(capture, 440);
    EXPECT_GT(full, 0.2);

    tone->pitch = 1.5f;
    tone->volume = 0.5f;
    listen(capture);
    EXPECT_NEAR(amplitude(capture, 660), full / 2, 0.02);
    EXPECT_LT(amplitude(capture, 440), 0.01);

    tone->stop();
    listen(capture);
    EXPECT_LT(amplitude(capture, 660), 1e-3);
}

TEST_F(AudioTest, A3DSoundComesFromItsSideAndFadesWithDistance) {
    AudioCapture capture;
    spawn("{rotation: [0, 180, 0], AudioListener: {}}");
    tone->loop = true;
    tone->spatial_blend = 1;
    tone->rolloff = AudioSource::Rolloff::linear;
    tone->max_distance = 21;
    tone->object().set_position({1, 0, 0});
    tone->play();
    listen(capture);
    const double close = amplitude(capture, 440, left);
    EXPECT_GT(close, 4 * amplitude(capture, 440, right));

    tone->object().set_position({11, 0, 0});
    listen(capture);
    EXPECT_NEAR(amplitude(capture, 440, left), close / 2, 0.02);
}

TEST_F(AudioTest, WithNothingListeningASourceFollowsRealTime) {
    Clock::set_scale(0);
    EXPECT_EQ(tone->clip->name, "tone_440");
    tone->loop = true;
    tone->play();
    run_for(1.1);
    tone->loop = false;
    run_for(0.3);
    EXPECT_TRUE(tone->playing()) << "the pass that it is in goes on";
    tone->pause();
    run_for(1);
    tone->resume();
    EXPECT_TRUE(tone->playing());
    run_for(0.15);
    EXPECT_FALSE(tone->playing());

    tone->play();
    tone->object().set_active(false);
    EXPECT_FALSE(tone->playing());
}

TEST_F(AudioTest, BadFilesAreNamedAndStaySilent) {
    const std::string path = data.path() + "/noise.ogg";
    ASSERT_TRUE(write_file(path, "OggS and then nonsense"));
    EXPECT_EQ(AudioClip::read(path), nullptr);
    EXPECT_EQ(support::logged("noise.ogg"), 1);
    EXPECT_THROW(spawn("AudioSource: {clip: sounds/none}"), ContentError);

    tone->clip = AudioClip::from_data("project.yaml");
    tone->play();
    EXPECT_FALSE(tone->playing());
}

}  // namespace
