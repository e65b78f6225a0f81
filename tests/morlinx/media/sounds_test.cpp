/*
 * Plays short silent clips through the sound manager and checks which audio source each call gets,
 * when sources return to their pools, and how clips are saved, loaded and trimmed. Sounds and
 * clips are separate tables, and the static calls act on the one manager that the fixture spawns.
 * Sources are handed out only after the first step.
 */
#include "morlinx/media/sound/sounds.h"

#include <set>

#include "morlinx/core/bytes/buffer.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using Samples = std::vector<float>;

// Samples built from a count alone are zeros, so the clip is silent; half a second makes 4000 of
// them. Each call returns a new object, which lets tests tell clips apart by pointer.
Sounds::Clip beep(float seconds) {
    return std::make_shared<engine::AudioClip>("beep", Samples(8000 * seconds), 1, 8000);
}

Samples samples_of(const Sounds::Clip& clip) { return {clip->samples().begin(), clip->samples().end()}; }

class SoundManager : public support::WorldTest {
protected:
    SoundManager() {
        sounds->sounds["select"].clips = {beep(0.5f), beep(0.5f), beep(0.5f)};
        sounds->clips["hum"] = beep(0.5f);
    }

    engine::Ref<Sounds> sounds =
        spawn("Sounds: {sounds: {select: {pitch: [-0.1, 0.1], volume: [0.5, 1], volumeScale: 0.5}}}")->get<Sounds>();
};

TEST_F(SoundManager, PlaysNothingThatItCannot) {
    EXPECT_FALSE(Sounds::Play("select") || Sounds::PlayClip(beep(1)) || Sounds::PlayMusic(nullptr));
    step();
    // There is one sound and one clip, so 0 is the only valid index and these are just outside on
    // either side.
    for (const int index : {-1, 1})
        EXPECT_FALSE(Sounds::Play(index) || Sounds::Play3D(index, {}) || Sounds::PlayClip(index));
    EXPECT_FALSE(Sounds::Play("") || Sounds::Play("hum") || Sounds::PlayClip("select"));
    EXPECT_EQ(sounds->free_2d.size(), 6u);
    EXPECT_TRUE(Sounds::Play(0)->playing() && Sounds::PlayClip(0)->playing());
}

TEST_F(SoundManager, CutsTheFirstSourceWhenAllAreBusyAndFreesThemAfterwards) {
    step();
    for (int i = 0; i < 6; ++i) Sounds::PlayClip("hum");
    EXPECT_FALSE(Sounds::PlayMusic(nullptr));

    std::set<Sounds::Clip> heard;
    for (int i = 0; i < 30; ++i) {
        const auto source = Sounds::Play("select");
        EXPECT_EQ(source, sounds->sources_2d.front());
        EXPECT_NEAR(source->pitch, 1, 0.1f);
        // The volume lies between 0.5 and 1 and is scaled by 0.5, which gives 0.25 to 0.5.
        EXPECT_NEAR(source->volume, 0.375f, 0.125f);
        heard.insert(source->clip);
    }
    EXPECT_EQ(heard.size(), 3u);

    // At the lowest pitch, 0.9, half a second of sound lasts 0.556 seconds, so all have ended by
    // then.
    run_for(0.6 + 6 * engine::Clock::fixed_step);
    EXPECT_EQ(sounds->free_2d.size(), 6u);
    EXPECT_EQ(Sounds::PlayMusic(nullptr), Sounds::PlayMusic(nullptr));
    // Music gives back the same source both times, yet takes two out of the pool of six.
    EXPECT_EQ(sounds->free_2d.size(), 4u);
}

TEST_F(SoundManager, StepsThroughClipsInEitherDirection) {
    using enum Sounds::Sound::Mode;
    Sounds::Sound sound = sounds->sounds.at("select");
    const auto source = spawn("AudioSource: {}")->get<engine::AudioSource>();
    // The position is used first and moved afterwards, wrapping around the three clips: PREV plays
    // 0 and moves to 2, NEXT plays 2 and moves to 0, NEXT plays 0 and moves to 1, and PREV plays
    // 1.
    for (const auto& [mode, clip] : {std::pair{PREV, 0}, {NEXT, 2}, {NEXT, 0}, {PREV, 1}}) {
        sound.Play(*source, mode, false);
        EXPECT_EQ(source->clip, sound.clips[clip]);
    }
}

TEST_F(SoundManager, LendsASourceToATargetAndReplacesItWhenThatGoes) {
    step();
    const auto bird = spawn("position: [3, 4, 5]");
    EXPECT_FALSE(Sounds::Stop3D(bird));
    const auto source = Sounds::Play("select", bird);
    EXPECT_TRUE(support::near(source->object().position(), {3, 4, 5}));
    EXPECT_TRUE(Sounds::Stop3D(bird) && !source->playing());

    run_for(0.2);
    // A stopped source stays with its target, while another target gets a different one.
    EXPECT_EQ(Sounds::Play("select", bird), source);
    EXPECT_NE(Sounds::Play("select", spawn("{}")), source);

    engine::destroy_now(bird);
    run_for(1);
    EXPECT_EQ(sounds->free_3d.size(), 4u);
    // Five targets share four sources, so the last call must still find one to play on.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Sounds::Play("select", spawn("{}"))->playing());
}

TEST_F(SoundManager, SavesAWavFileThatReadsBack) {
    Samples samples(2000, 0.25f);
    samples[0] = 7;
    samples[1] = -7;
    ASSERT_TRUE(Sounds::SaveClip(data.path() + "/new/take", {"take", samples, 2, 44100}));

    const Buffer file(std::make_shared<engine::Bytes>(engine::read_bytes(data.path() + "/new/take.wav").value()));
    EXPECT_EQ(file.capacity, 4044);
    // The header takes 44 bytes and 2000 samples take 2 bytes each. Offset 4 holds the file size
    // less 8, offset 28 the bytes per second, 44100 * 2 * 2, and offset 40 the size of the
    // samples.
    for (const auto& [offset, value] : {std::pair{4, 4036}, {28, 176400}, {40, 4000}})
        EXPECT_EQ(file.r(0, offset), value);

    const auto clip = Sounds::LoadClip(data.path() + "/new/take.wav");
    ASSERT_TRUE(clip && clip->name == "take.wav" && clip->channels() == 2 && clip->frames() == 1000);
    EXPECT_TRUE(
        support::near(engine::Vec3{clip->samples()[0], clip->samples()[1], clip->samples().back()}, {1, -1, 0.25f}));

    // An extension in capitals counts as one, so no second is added.
    Sounds::SaveClip(data.path() + "/loud.WAV", *clip);
    EXPECT_TRUE(engine::file_exists(data.path() + "/loud.WAV"));
}

TEST(TrimSilence, KeepsWholeFramesUpToTheLastLoudOne) {
    // The end is exclusive: 0.2 is the last sample above 0.1 and is itself left out.
    EXPECT_EQ(samples_of(Sounds::TrimSilence(Samples{0, 0, 0.5f, 0.2f, 0, 0}, 0.1f, 1, 8000)), Samples{0.5f});
    const engine::AudioClip stereo("", {0, 0, 0, 1, 0, 0, -1, 0, 0, 1, 0, 0}, 2, 8000);
    // A frame is loud if either channel is, whatever the sign. Frames 1 to 4 are loud at the ends,
    // and 1 to 3 remain.
    EXPECT_EQ(samples_of(Sounds::TrimSilence(stereo, 0.1f)), (Samples{0, 1, 0, 0, -1, 0}));
    // Loud means above the threshold, so a peak of exactly 1 leaves nothing and the result is
    // null.
    EXPECT_FALSE(Sounds::TrimSilence(stereo, 1));
}

}  // namespace
}  // namespace zun
