// What a child hears, read from the samples that would go to the speakers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/application.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/base/value.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/state/game_manager.h"
#include "simulator/board/tabletop.h"
#include "simulator/hand/hand.h"

namespace {

using engine::AudioCapture;
using engine::AudioClip;
using engine::Clock;

using Wave = std::vector<float>;

/// Of the waves that are compared: a quarter of the capture's, which is enough to tell sounds apart.
constexpr int rate = AudioCapture::sample_rate / 4;

/// In mono and at `rate`, each value the mean of those that it replaces.
Wave reduce(std::span<const float> samples, int channels, int sample_rate) {
    // Divides before it multiplies by the channels, so each group starts on a whole frame. At
    // twice the target rate in stereo, value 3 starts at frame 6, sample 12. At 3.5 times, the
    // groups are of 3, 4, 3, 4 frames. The source must not be sampled below the target rate, or a
    // group could be empty.
    const auto start_of = [&](std::size_t index) { return index * sample_rate / rate * channels; };
    Wave wave;
    for (std::size_t i = 0; start_of(i + 1) <= samples.size(); ++i) {
        const auto replaced = samples.subspan(start_of(i), start_of(i + 1) - start_of(i));
        wave.push_back(std::reduce(replaced.begin(), replaced.end()) / static_cast<float>(replaced.size()));
    }
    return wave;
}

// Takes its length from a; b must be at least as long.
float dot(std::span<const float> a, std::span<const float> b) {
    return std::transform_reduce(a.begin(), a.end(), b.begin(), 0.0f);
}

float peak(std::span<const float> samples) {
    // The projection only ranks the samples; max still returns one with its sign. An empty span is
    // not allowed.
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

// A level played under virtual time with its sound captured. Moments are counted in captured
// samples, two to a frame, so they lead straight to a place in the mix.
class PlayedLevel : public testing::Test {
protected:
    PlayedLevel() {
        Clock::start_virtual(0);
        application.emplace(app::Options{.program = app::Program::nubo_play, .level = "entrance/1"});
        capture.emplace();
    }

    /// Seconds of sound so far.
    double now() const { return static_cast<double>(capture->samples().size()) / 2 / AudioCapture::sample_rate; }

    /// The moment at which the condition came true.
    double run_until(const std::function<bool()>& condition) {
        // Tests the condition before each step, so nothing runs if it already holds. Gives up
        // after 30 seconds of captured sound.
        for (const double deadline = now() + 30; !condition(); application->world().step()) {
            if (now() > deadline) throw std::runtime_error("the moment never came");
        }
        return now();
    }
    void run_for(double seconds) {
        run_until([this, end = now() + seconds] { return now() >= end; });
    }

    /// From 0 to 1: how like a stretch of the clip the mix is, within a tenth of a second of that moment.
    static float likeness(const Wave& mix, double moment, std::string_view name, double into_clip = 0) {
        constexpr std::size_t stretch = rate * 3 / 10, slack = rate / 10;
        const auto clip = game::AudioManager::I()->clip(name);
        Wave wave = reduce(clip->samples(), clip->channels(), clip->sample_rate());
        wave.erase(wave.begin(), wave.begin() + std::lround(into_clip * rate));
        wave.resize(std::min(wave.size(), stretch));

        float best = 0;
        // The mix must reach from a tenth of a second before the moment to 0.4 seconds after it:
        // the slack and then the stretch.
        const auto middle = static_cast<std::size_t>(moment * rate);
        for (std::size_t start = middle - slack; start <= middle + slack; ++start) {
            const auto heard = std::span(mix).subspan(start, wave.size());
            // Dividing by both strengths cancels loudness: a clip heard alone at half volume still
            // gives about 1. The small term keeps silence from dividing by zero, and opposed waves
            // count as 0 because best starts there.
            best = std::max(best, dot(heard, wave) / std::sqrt(dot(heard, heard) * dot(wave, wave) + 1e-9f));
        }
        return best;
    }

    // Optional, so that both are made in the constructor's body, after the clock has turned
    // virtual. The capture is declared last and so is destroyed first.
    std::optional<app::Application> application;
    std::optional<AudioCapture> capture;
};

TEST_F(PlayedLevel, HasItsMusicAndEachEffectAtItsMomentWithoutClipping) {
    using game::LevelManager;
    sim::Hand& hand = application->world().system<sim::Hand>();
    hand.set_stance({});
    application->world().system<sim::Tabletop>().board().set_tag(sim::catapult_tag);
    run_until([] { return LevelManager::instance && LevelManager::instance->levelStarted; });
    const game::Level& level = *LevelManager::GetCurrentLevel();

    run_for(4);
    // A moment before the shot: the music is checked here, and the effects must be absent here.
    const double calm = now();
    double into_music = 0;
    for (const auto& source : engine::find_components<engine::AudioSource>()) {
        if (source->playing() && source->loop) into_music = source->time();
    }
    // Keeps the pull out of the stretch that is compared at calm, which ends 0.4 seconds after it
    // at the latest.
    run_for(1);
    const double pulled = now();
    hand.pull(0.6f);
    run_for(1.5);
    hand.let_go(0.2);
    const double fired = run_until([&] { return level.ballsFired == 1; });
    const double hit = run_until([&] { return level.targetsHit == 1; });
    const double won = run_until([] { return game::GameManager::activeState == game::GameState::END_LEVEL; });
    // Long enough for the comparison at won + 6, which reads up to 6.4 seconds after the win.
    run_for(8);

    const Wave mix = reduce(capture->samples(), 2, AudioCapture::sample_rate);
    EXPECT_GT(likeness(mix, calm, "Music_InGame_Env1", into_music), 0.9);
    // The last argument is where the music would be by then, had it gone on.
    EXPECT_LT(likeness(mix, won + 6, "Music_InGame_Env1", into_music + won + 6 - calm), 0.5) << "a win ends it";

    struct Cue {
        double moment;
        std::vector<std::string_view> variants;
    };
    for (const auto& [moment, variants] : {
             Cue{pulled, {"Catapult_Load_01", "Catapult_Load_02"}},
             Cue{fired, {"Catapult_Launch_01", "Catapult_Launch_02"}},
             Cue{hit, {"Break_Wood_01", "Break_Wood_02"}},
             Cue{won, {"Cage_Open"}},
             Cue{won, {"FX_Victory"}},
             Cue{won + 1, {"Music_Victory"}},
         }) {
        // One matching variant is enough, so the best counts.
        float at_its_moment = 0, without_cause = 0;
        for (const std::string_view name : variants) {
            at_its_moment = std::max(at_its_moment, likeness(mix, moment, name));
            without_cause = std::max(without_cause, likeness(mix, calm, name));
        }
        EXPECT_GT(at_its_moment, 0.45) << variants[0];
        EXPECT_LT(without_cause, 0.25) << variants[0];
    }
    // Taken from the full capture, as the means in the mix flatten peaks.
    EXPECT_LT(peak(capture->samples()), 0.95);
}

TEST(Music, EachThemeIsLongAndLoopsWithoutAClickOrAGap) {
    for (const char* name : {"Menu", "InGame_Env1", "InGame_Env2", "InGame_Env3"}) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::from_data(fmt::format("sounds/music/Music_{}", name));
        EXPECT_GE(clip->length(), 45);

        // A fiftieth of a second from either side of the joint.
        const std::span<const float> samples = clip->samples();
        // Whole frames times channels: 882 frames, or 1764 samples, for stereo at 44100.
        const std::size_t channels = clip->channels(), side = clip->sample_rate() / 50 * channels;
        Wave seam(samples.end() - side, samples.end());
        seam.insert(seam.end(), samples.begin(), samples.begin() + side);
        Wave steps;
        // Each step is between neighbours of one channel. The joint lies at seam[side], so the
        // steps across it begin at side - channels.
        for (std::size_t i = channels; i < seam.size(); ++i) steps.push_back(seam[i] - seam[i - channels]);

        const auto at_joint = std::span(steps).subspan(side - channels, channels);
        EXPECT_LT(peak(at_joint), 1.5f * peak(std::span(steps).first(side - channels)));
        // A gap would leave one side silent, so the quieter side must be audible.
        EXPECT_GT(std::min(peak(samples.last(side)), peak(samples.first(side))), 0.003);
    }
}

}  // namespace
