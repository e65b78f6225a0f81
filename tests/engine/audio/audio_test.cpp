/*
 * Plays sounds in a test world and checks the mix itself, by the strength of single frequencies or
 * sample by sample. An AudioCapture records what the sources of the world send to the mixer, and
 * `amplitude` measures one pitch in it; clips of noise tell each position apart, so that a gap or
 * a shift shows. Two tests drive the mixer directly, to control when its queue is filled and which
 * buffers it holds. The macro has to stand before the OpenAL headers, which declare their
 * extension functions, such as `alcRenderSamplesSOFT`, only when it is defined.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/base/value.h"
#include "engine/scene/messages.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

// Offsets within a stereo frame, whose two samples lie side by side.
constexpr int left = 0, right = 1;

/// OpenAL reads its drivers once, when it is first used, so that the speakers that a test opens are its silent device
/// in any order of the tests.
[[maybe_unused]] const bool silent_speakers = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

/// The amplitude of one frequency in one channel.
double amplitude(const AudioCapture& capture, double hertz, int channel = left) {
    const auto samples = capture.samples();
    const std::size_t frames = samples.size() / 2;
    // Multiplying by a sine and a cosine finds the tone whatever its phase, since what one misses
    // the other picks up.
    double in_phase = 0, across = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double angle = 2 * pi * hertz * static_cast<double>(i) / AudioCapture::sample_rate;
        in_phase += samples[2 * i + static_cast<std::size_t>(channel)] * std::sin(angle);
        across += samples[2 * i + static_cast<std::size_t>(channel)] * std::cos(angle);
    }
    // A sine times itself averages one half, so a tone of amplitude 0.3 sums to 0.15 a frame, and
    // the 2 restores it. The capture must not be empty, as the sum is divided by its frames.
    return 2 * std::hypot(in_phase, across) / static_cast<double>(frames);
}

/// Noise in 16-bit stereo at the capture's rate, which the mix passes on sample for sample.
std::shared_ptr<AudioClip> write_noise(const std::string& path, double seconds) {
    SF_INFO info{.frames = 0,
                 .samplerate = AudioCapture::sample_rate,
                 .channels = 2,
                 .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                 .sections = 0,
                 .seekable = 0};
    // Cut down to whole frames before doubling for the two channels: 1.5 frames' worth of seconds
    // gives one frame, and 0 gives a file without samples.
    std::vector<std::int16_t> noise(static_cast<std::size_t>(seconds * AudioCapture::sample_rate) * 2);
    // The fixed seed gives the same noise in each run.
    std::minstd_rand random(7);
    // The values range from -16384 to 16383, half of full loudness. The subtraction may wrap in
    // the unsigned type, and the cast to 16 bits turns that back into the negative number.
    for (std::int16_t& sample : noise) sample = static_cast<std::int16_t>(random() % 32768 - 16384);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // Counts single samples and not frames, which is why the size of the vector fits as it is.
    sf_write_short(file, noise.data(), static_cast<sf_count_t>(noise.size()));
    // Closing completes the file, so it has to come before the clip is read.
    sf_close(file);
    return AudioClip::read(path);
}

TEST(AudioClip, MadeFromSamplesItsLengthAndSpeakerSoundFollowFromItsChannels) {
    // Seven samples in three channels are two whole frames, and the seventh is dropped. At 4
    // frames a second they last 0.5 s.
    const AudioClip clip("made", {0, 0.5f, 1, -1, -0.5f, 0.25f, 0.75f}, 3, 4);
    EXPECT_EQ(clip.frames(), 2);
    EXPECT_EQ(clip.samples().size(), 6u);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    const std::vector<std::int16_t> pcm = clip.pcm();
    // Two samples for each of the two frames: the first two channels go to the speakers, and the
    // third is left out.
    ASSERT_EQ(pcm.size(), 4u);
    EXPECT_EQ(pcm[0], 0);
    EXPECT_GT(pcm[1], 16000);
    EXPECT_LT(pcm[2], -32000);
    EXPECT_LT(pcm[3], -16000);
    EXPECT_THROW(AudioClip("none", {0}, 0, 4), std::invalid_argument);
    EXPECT_EQ(AudioClip("loud", {1.5f, -1.5f}, 2, 4).pcm(), (std::vector<std::int16_t>{32767, -32767}))
        << "too loud is as loud as can be, not the other way round";
}

class AudioTest : public support::WorldTest {
protected:
    /// Half a second at 440 Hz.
    Ref<AudioSource> tone = spawn("AudioSource: {clip: ../tests/engine/audio/tone_440}")->get<AudioSource>();

    // The two steps let changes made just before reach the mix, and what they recorded is thrown
    // away. In the 0.2 s that remain, 440 Hz and 660 Hz make 88 and 132 whole cycles, so that
    // neither shows up in the measure of the other.
    void listen(AudioCapture& capture) {
        step(2);
        capture.clear();
        run_for(0.2);
    }
};

TEST_F(AudioTest, TheMixHoldsTheClipAtItsPitchAndVolume) {
    // A capture takes over from the speakers, here OpenAL's silent device.
    EXPECT_TRUE(open_speakers());
    AudioCapture capture;
    // The clip lasts half a second, less than the listening below takes together.
    tone->loop = true;
    tone->play();
    listen(capture);
    const double full = amplitude(capture, 440);
    EXPECT_GT(full, 0.2);

    tone->pitch = 1.5f;
    tone->volume = 0.5f;
    listen(capture);
    // Pitch moves the tone from 440 to 440 * 1.5 = 660 Hz, and the volume halves it. Nothing may
    // be left at the old frequency.
    EXPECT_NEAR(amplitude(capture, 660), full / 2, 0.02);
    EXPECT_LT(amplitude(capture, 440), 0.01);

    // Sent to the background, the app falls silent until it is back.
    engine::world().set_app_paused(true);
    listen(capture);
    EXPECT_LT(amplitude(capture, 660), 1e-3);
    engine::world().set_app_paused(false);
    listen(capture);
    EXPECT_NEAR(amplitude(capture, 660), full / 2, 0.02);

    EXPECT_TRUE(send_message(tone->object(), "stop")) << "as content stops it";
    listen(capture);
    EXPECT_LT(amplitude(capture, 660), 1e-3);
}

TEST_F(AudioTest, MusicJoinsInAtItsTimeLoopsWithoutAGapAndEndsWithThePassInWhichItsLoopIsCleared) {
    // Quarter-second buffers do not divide it, so its last one is short.
    const auto clip = write_noise(data.path() + "/music.wav", 4.37);
    const std::span<const float> file = clip->samples();
    const auto frames = static_cast<std::size_t>(clip->frames());
    const auto heard_so_far = [](const AudioCapture& capture) { return capture.samples().size() / 2; };
    // Converts the source's time in seconds to the nearest frame of the clip.
    const auto frame_now = [&] { return static_cast<std::size_t>(std::lround(tone->time() * clip->sample_rate())); };

    // At one frame a second, a frame mixes more than a stream keeps queued.
    for (const int frame_rate : {60, 1}) {
        SCOPED_TRACE(frame_rate);
        Clock::set_frame_rate(frame_rate);
        tone->clip = clip;
        tone->loop = true;
        tone->play();
        run_for(3.6);
        // The capture opens while the music has been running for a while, so the mixer has to
        // start inside the clip and not at its beginning.
        AudioCapture capture;
        step();
        // Taken together, these tie the recording to the clip: what is recorded at `joined` has to
        // be the clip's frame `first`.
        const std::size_t joined = heard_so_far(capture), first = frame_now();
        ASSERT_GT(first, 0u);
        // `frames - first` frames finish the current pass, so this waits until the loop has
        // wrapped once.
        ASSERT_TRUE(run_until([&] { return heard_so_far(capture) > joined + frames - first; }));

        // Cleared near the end of the next pass, once a pass after it has been queued, and a frame ahead of the end,
        // since the mixer hears of it when the frame ends.
        Clock::set_frame_rate(60);
        const std::size_t near_the_end = frames - static_cast<std::size_t>(clip->sample_rate()) / 2;
        ASSERT_TRUE(run_until([&] { return frame_now() > near_the_end; }));
        tone->loop = false;
        // The place in the recording where the current pass runs out: what has been heard, and
        // what is left of the clip.
        const std::size_t end = heard_so_far(capture) + frames - frame_now();
        run_for(1);

        const std::span<const float> heard = capture.samples();
        // The recording has to reach beyond the end, or the silence after it would go unchecked.
        ASSERT_GT(heard.size() / 2, end);
        std::size_t wrong = 0;
        for (std::size_t frame = joined; frame < heard.size() / 2; ++frame) {
            // Wraps around with the loop: in a clip of 100 frames joined at 80, the thirtieth
            // frame after that is (80 + 30) % 100 = 10.
            const std::size_t in_clip = (first + frame - joined) % frames;
            for (std::size_t channel = 0; channel < 2; ++channel) {
                const float expected = frame < end ? file[2 * in_clip + channel] : 0;
                // Counted instead of expected one by one, so that a shift gives one message and
                // not one for each sample.
                if (std::abs(heard[2 * frame + channel] - expected) > 1e-6f) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u) << "of " << heard.size() - 2 * joined << " samples";
        tone->stop();
    }
}

TEST_F(AudioTest, MusicRidesOutAStallAsLongAsItsQueueAndAfterALongerOneJoinsInWhereTheClockHasGot) {
    const auto clip = write_noise(data.path() + "/music.wav", 5);
    const std::span<const float> file = clip->samples();
    constexpr int rate = AudioCapture::sample_rate;
    // A start queues a quarter second, and each frame a quarter more, up to a second.
    // Mixing tops the queue up at once, and makes room again for what it has played.
    const struct {
        // How often the mixer is told what plays, the seconds then mixed, the seconds of the
        // stall, and whether the queue lasts. One call leaves 0.25 s, too little for a stall of
        // 0.3; two leave 0.5 s, enough for 0.45; six fill the full second, enough for 0.98 but not
        // for 1.02.
        int frames;
        double mixed;
        double stall;
        bool ridden_out;
    } cases[] = {{6, 0, 0.98, true}, {6, 0, 1.02, false},  {1, 0, 0.3, false},
                 {2, 0, 0.45, true}, {1, 0.01, 0.9, true}, {6, 0.3, 0.9, true}};
    for (const auto [frames, mixed, stall, ridden_out] : cases) {
        SCOPED_TRACE(stall);
        const auto mixer = detail::Mixer::for_memory(rate);
        ASSERT_TRUE(mixer);
        // Source and take stay the same in each call, so the mixer sees one sound going on and not
        // a new start.
        detail::Sounding sounding{.source = 1, .take = 1, .clip = clip};
        for (int frame = 0; frame < frames; ++frame) mixer->play(std::span(&sounding, 1));
        std::vector<float> first_mix(2 * static_cast<std::size_t>(mixed * rate));
        mixer->render(first_mix);

        // The device plays on through a stall of the main thread, in which nothing is topped up.
        std::vector<float> stalled(2 * static_cast<std::size_t>(stall * rate));
        // Renders from the device itself, past the mixer, which would otherwise refill its queue.
        // The length is counted in frames, hence half the samples.
        alcRenderSamplesSOFT(alcGetContextsDevice(alcGetCurrentContext()), stalled.data(),
                             static_cast<ALCsizei>(stalled.size() / 2));
        // Far from where the queue can have got to, so that going on and joining in afresh give
        // different samples.
        sounding.time = 2.5f;
        mixer->play(std::span(&sounding, 1));
        std::vector<float> heard(2 * rate / 4);
        mixer->render(heard);

        // A queue that lasted goes on after what has been rendered: 0.3 s mixed and 0.9 s stalled
        // lead to 1.2 s. Otherwise the music is at the clock's 2.5 s.
        const std::size_t first = ridden_out ? first_mix.size() / 2 + static_cast<std::size_t>(stall * rate)
                                             : static_cast<std::size_t>(sounding.time * rate);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) wrong += std::abs(heard[i] - file[2 * first + i]) > 1e-6f;
        EXPECT_EQ(wrong, 0u) << "of " << heard.size();
    }
}

TEST_F(AudioTest, AMixerLetsGoOfALongClipThatNothingPlaysButKeepsAnEffectAtHand) {
    const auto mixer = detail::Mixer::for_memory(AudioCapture::sample_rate);
    ASSERT_TRUE(mixer);
    // OpenAL has no call that lists its buffers, so the low numbers are tried one by one.
    const auto buffers = [] {
        std::set<ALuint> ids;
        for (ALuint id = 1; id < 4096; ++id) {
            if (alIsBuffer(id)) ids.insert(id);
        }
        return ids;
    };
    // Tells the mixer what plays now and returns the buffers that exist afterwards but did not
    // before. `set_difference` needs sorted ranges, which sets are.
    const auto made = [&](std::initializer_list<detail::Sounding> soundings) {
        const std::set<ALuint> before = buffers();
        mixer->play(std::vector(soundings));
        std::set<ALuint> added;
        const std::set<ALuint> after = buffers();
        std::ranges::set_difference(after, before, std::inserter(added, added.end()));
        return added;
    };
    // Made from samples, so that neither is streamed from a file.
    const auto speech = std::make_shared<AudioClip>("speech", std::vector<float>(2 * 6 * 1000), 2, 1000);
    const auto click = std::make_shared<AudioClip>("click", std::vector<float>(2 * 100), 2, 1000);
    const detail::Sounding spoken{.source = 1, .take = 1, .clip = speech},
        clicked{.source = 2, .take = 1, .clip = click};

    // Initialized from left to right, so the first call makes the speech's buffer and the second
    // adds the click's. The speech is named again there because a sound left out of the list no
    // longer plays.
    const std::set<ALuint> for_speech = made({spoken}), for_click = made({spoken, clicked});
    ASSERT_EQ(for_speech.size(), 1u);
    ASSERT_EQ(for_click.size(), 1u);
    // With nothing playing no buffer is added, and it is this call that lets the speech go.
    EXPECT_TRUE(made({}).empty());
    EXPECT_FALSE(alIsBuffer(*for_speech.begin())) << "six seconds are converted again when next heard";
    EXPECT_TRUE(alIsBuffer(*for_click.begin())) << "an effect that is still loaded is kept";
}

TEST_F(AudioTest, A3DSoundComesFromItsSideAndFadesWithDistance) {
    AudioCapture capture;
    // Turned half round, the listener has the positive x side on its left.
    spawn("{rotation: [0, 180, 0], AudioListener: {}}");
    // As content sets it up.
    tone = spawn(
               "AudioSource: {clip: ../tests/engine/audio/tone_440, loop: true, spatial_blend: 1, rolloff: linear, "
               "max_distance: 21}")
               ->get<AudioSource>();
    tone->object().set_position({1, 0, 0});
    tone->play();
    listen(capture);
    const double close = amplitude(capture, 440, left);
    EXPECT_GT(close, 4 * amplitude(capture, 440, right));

    tone->object().set_position({11, 0, 0});
    listen(capture);
    // 11 is halfway between 1 and 21, so the linear rolloff leaves half.
    EXPECT_NEAR(amplitude(capture, 440, left), close / 2, 0.02);

    // Half blended, a sound at the side comes from halfway round to ahead, as a whole blend there would.
    const auto balance = [&] {
        listen(capture);
        return amplitude(capture, 440, left) / amplitude(capture, 440, right);
    };
    tone->spatial_blend = 0.5f;
    tone->object().set_position({1, 0, 0});
    const double half = balance();
    tone->spatial_blend = 1;
    tone->object().set_position({1, 0, -1});
    EXPECT_NEAR(half, balance(), 0.1);
    tone->object().set_position({1, 0, 0});
    EXPECT_GT(balance(), half + 0.5);
}

TEST_F(AudioTest, WhenVoicesRunShortTheLowestPrioritiesAreHeard) {
    AudioCapture capture;
    tone->loop = true;
    // Sixty-five such tones together reach 0.65 of one at full volume, so they do not drown the
    // one that is wanted.
    tone->volume = 0.01f;
    tone->play();
    for (int i = 0; i < 64; ++i) {
        spawn("AudioSource: {clip: ../tests/engine/audio/tone_440, loop: true, volume: 0.01}")
            ->get<AudioSource>()
            ->play();
    }
    const Ref<AudioSource> wanted =
        spawn("AudioSource: {clip: ../tests/engine/audio/tone_440, loop: true, pitch: 1.5, priority: 3}")
            ->get<AudioSource>();
    wanted->play();
    listen(capture);
    EXPECT_GT(amplitude(capture, 660), 0.2) << "the last of 66, but the first to be heard";
}

TEST_F(AudioTest, A3DSoundFadesByItsRolloffAndInProportionToItsBlend) {
    AudioCapture capture;
    spawn("AudioListener: {}");
    tone->loop = true;
    tone->min_distance = 2;
    tone->max_distance = 8;
    // Nearer than `min_distance`, where the sound has its full loudness, so that this is the
    // measure for the shares below.
    tone->object().set_position({0, 0, 1});
    tone->play();
    listen(capture);
    const double close = amplitude(capture, 440);

    // Straight ahead, where the blend leaves the direction as it is. By default the loudness falls as the distance
    // grows, down to what it is at the greatest distance.
    const std::tuple<AudioSource::Rolloff, float, float, double> cases[] = {
        {AudioSource::Rolloff::inverse, 1, 4, 0.5},     {AudioSource::Rolloff::inverse, 1, 16, 0.25},
        {AudioSource::Rolloff::inverse, 0.5f, 4, 0.75}, {AudioSource::Rolloff::linear, 1, 5, 0.5},
        {AudioSource::Rolloff::linear, 0.5f, 5, 0.75},  {AudioSource::Rolloff::linear, 0, 5, 1},
    };
    EXPECT_EQ(tone->rolloff, AudioSource::Rolloff::inverse);
    for (const auto& [rolloff, blend, distance, share] : cases) {
        tone->rolloff = rolloff;
        tone->spatial_blend = blend;
        tone->object().set_position({0, 0, distance});
        listen(capture);
        EXPECT_NEAR(amplitude(capture, 440) / close, share, 0.02) << blend << " at " << distance;
    }
}

TEST_F(AudioTest, ASoundThatRecedesAtHalfTheSpeedOfSoundIsHeardAFifthLower) {
    AudioCapture capture;
    spawn("AudioListener: {}");
    tone->loop = true;
    tone->spatial_blend = 1;
    tone->rolloff = AudioSource::Rolloff::linear;
    // So far that the way covered here, a few thousand units, takes next to nothing from the
    // loudness.
    tone->max_distance = 1e7f;
    float away = 100;
    tone->object().set_position({0, 0, away});
    tone->play();
    step(2);
    capture.clear();
    // The source has to move in each recorded frame, as its speed is what lowers the pitch, so
    // `listen` would not do here.
    for (int frame = 0; frame < 12; ++frame) {
        away += 17150.0f / static_cast<float>(Clock::frame_rate());
        tone->object().set_position({0, 0, away});
        step();
    }
    // A source that recedes at half the speed of sound is heard at 1 / (1 + 0.5) of its pitch,
    // about 293 Hz. 220 Hz would be right for a listener that moves away from a resting source.
    EXPECT_GT(amplitude(capture, 440 / 1.5), 0.2);
    EXPECT_LT(amplitude(capture, 440), 0.05);
    EXPECT_LT(amplitude(capture, 220), 0.05);
}

TEST_F(AudioTest, WithNothingListeningASourceFollowsRealTime) {
    // Game time stands still for the whole test, so whatever moves the source on is real time.
    Clock::set_scale(0);
    EXPECT_EQ(tone->clip->name, "tone_440");
    EXPECT_EQ(tone->time(), 0) << "at the start until it plays";
    tone->loop = true;
    tone->play();
    // Two passes of half a second and 0.1 s of a third. With 0.3 s more it is at 0.4 and still
    // plays, the paused second does not count, and another 0.15 s takes it past its end.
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

    // Its pitch is the speed of its time: twice as high, the half second is over in a quarter.
    tone->pitch = 2;
    tone->play();
    run_for(0.2);
    // 0.2 s at twice the speed are 0.4 s of the clip.
    EXPECT_NEAR(tone->time(), 0.4, 0.02);
    const double held = tone->time();
    tone->pitch = -1;
    run_for(0.2);
    EXPECT_EQ(tone->time(), held) << "no pitch at all holds it still, and none plays it backwards";
    tone->pitch = 2;
    // At twice the speed this adds 0.2 to the 0.4 that was held, which is more than the half
    // second of the clip.
    run_for(0.1);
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
    EXPECT_EQ(write_noise(data.path() + "/empty.wav", 0), nullptr) << "a file without a single frame";
    EXPECT_EQ(support::logged("empty.wav"), 1);
    const auto blip = write_noise(data.path() + "/blip.wav", 1.5 / AudioCapture::sample_rate);
    ASSERT_NE(blip, nullptr) << "a file of one frame is short, not bad";
    EXPECT_EQ(blip->frames(), 1);
    // A clip that content names and that does not exist stops the spawn with an error, unlike the
    // bad files above, which are logged and give no clip.
    EXPECT_THROW(spawn("AudioSource: {clip: sounds/none}"), ContentError);

    // This is no sound file, so playing it has to leave the source silent.
    tone->clip = AudioClip::from_data("project.yaml");
    tone->play();
    EXPECT_FALSE(tone->playing());
}

}  // namespace
