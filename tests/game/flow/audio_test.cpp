/*
 * Plays music, effects and sequences through the AudioManager singleton and judges the outcome by
 * the AudioSource components on its object: which clips are playing, how many times and how loud.
 * Time moves only through run_for and run_until, so every wait is chosen to fall clearly before or
 * after a fade, a delay or the end of a clip. The settings' music and effects switches are thrown
 * while sounds play, to show what they cut off at once.
 */
#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/flow/audio/samples_sound.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

class AudioTest : public support::GameTest {
protected:
    static AudioManager& audio() { return *AudioManager::I(); }

    static std::vector<engine::Ref<engine::AudioSource>> playing(std::string_view name) {
        auto sources = audio().object().get_all<engine::AudioSource>();
        // Whether the source plays is asked first, so the clip of an idle source is not touched.
        std::erase_if(sources, [&](const auto& source) { return !source->playing() || source->clip->name != name; });
        return sources;
    }
};

TEST_F(AudioTest, MusicCrossFadesAndObeysItsSwitch) {
    audio().Music("Music_Menu");
    run_for(2);
    audio().Music("Music_InGame_Env1");
    run_for(audio().timerFade / 2);
    // Halfway through the fade the outgoing music is at half its volume; the tolerance allows for
    // the fade moving frame by frame.
    EXPECT_NEAR(playing("Music_Menu").at(0)->volume, audio().factorMusicVolume / 2, 0.03);

    hub().settings().enable_music(false);
    EXPECT_TRUE(playing("Music_Menu").empty());
    // The incoming music is muted and not stopped, so that it can rise again when the switch is
    // turned back on.
    EXPECT_EQ(playing("Music_InGame_Env1").at(0)->volume, 0);
    hub().settings().enable_music(true);
    run_for(2);
    EXPECT_EQ(playing("Music_InGame_Env1").at(0)->volume, audio().factorMusicVolume);
    audio().FadeOutMusic();
    run_for(2);
    EXPECT_TRUE(playing("Music_InGame_Env1").empty());

    // Music that comes back as it fades out is not faded out after all.
    audio().Music("Music_Menu");
    run_for(2);
    audio().FadeOutMusic();
    run_for(audio().timerFade / 2);
    audio().FadeInMusic();
    run_for(2);
    // The returning music must be one source, not a new one beside the one that was fading.
    ASSERT_EQ(playing("Music_Menu").size(), 1u);
    EXPECT_EQ(playing("Music_Menu")[0]->volume, audio().factorMusicVolume);
}

TEST_F(AudioTest, AnEffectPlayedForAWhileLoopsThatLongAndThenAsLongAsItsCallbackWants) {
    // The waits below rest on this. A clip under 0.5 s that still plays after 0.8 s must have
    // looped, and a last round begun just before 1 s is over by 1.5 s, ahead of the check at 1.6
    // s.
    ASSERT_LT(audio().clip("UI_Click")->length(), 0.5);
    audio().PlaySampleFor("UI_Click", 1);
    run_for(0.8);
    EXPECT_EQ(playing("UI_Click").size(), 1u);
    run_for(0.8);
    EXPECT_TRUE(playing("UI_Click").empty());

    const double until = engine::Clock::now() + 0.8;
    // With a duration of 0 the callback alone decides. It holds at 0.6 s and fails from 0.8 s, and
    // a last round ends by 1.3 s, before the check at 1.4 s.
    audio().PlaySampleFor("UI_Click", 0, [&](engine::AudioSource&) { return engine::Clock::now() < until; });
    run_for(0.6);
    EXPECT_EQ(playing("UI_Click").size(), 1u);
    run_for(0.8);
    EXPECT_TRUE(playing("UI_Click").empty());
}

TEST_F(AudioTest, TwelveEffectsPlayADelayedOneKeepsItsPlaceAndTheSwitchOrAResetEndsThem) {
    // The delayed effect takes one of the twelve places from the moment it is asked for, so only
    // 11 of the 12 clicks find one.
    audio().PlayDelayed("FX_Victory", 1);
    for (int i = 0; i < 12; ++i) audio().PlaySample("UI_Click", true);
    EXPECT_EQ(playing("UI_Click").size(), 11u);
    run_for(1.1);
    EXPECT_EQ(playing("FX_Victory").size(), 1u);
    hub().settings().enable_sfx(false);
    EXPECT_TRUE(playing("FX_Victory").empty());
    EXPECT_TRUE(playing("UI_Click").empty());
    hub().settings().enable_sfx(true);

    audio().ResetSources();
    audio().DisableFor(1);
    audio().PlaySample("UI_Click");
    // An object without samples must get through Play as well.
    spawn("SamplesSound: {}")->get<SamplesSound>()->Play();
    EXPECT_TRUE(playing("UI_Click").empty());
    run_for(1.1);
    for (int i = 0; i < 12; ++i) audio().PlaySample("UI_Click");
    EXPECT_EQ(playing("UI_Click").size(), 12u) << "the reset has freed the looping ones";
    audio().ResetSources();
    spawn("SamplesSound: {samples: [sounds/effects/Hit_Wood_01, sounds/effects/Hit_Wood_02]}")
        ->get<SamplesSound>()
        ->Play();
    // Adding both counts accepts either sample but not both together.
    EXPECT_EQ(playing("Hit_Wood_01").size() + playing("Hit_Wood_02").size(), 1u) << "one of an object's sounds";
}

TEST_F(AudioTest, ASequenceLoopsItsLastClipUntilTheCallbackEndsIt) {
    bool running = true;
    // The assignment is also the result: the callback sets the source's loop flag and returns the
    // same value. It reads running by reference, so changing the variable later ends the sequence.
    const auto keep_going = [&](engine::AudioSource& source) { return source.loop = running; };
    audio().PlaySamples(
        keep_going,
        {{"Interactive_Engine_On", 1}, {"Unknown", 2}, {"UI_Click", 0}, {"Interactive_Engine_Working", -1}});
    EXPECT_EQ(playing("Interactive_Engine_On").size(), 1u);
    EXPECT_TRUE(playing("Interactive_Engine_Working").empty());
    run_for(15);
    EXPECT_EQ(playing("Interactive_Engine_Working").size(), 1u);
    EXPECT_TRUE(playing("UI_Click").empty()) << "a count of none skips its clip";
    running = false;
    // The last round may play to its end once looping is off, hence a wait and not a check at
    // once.
    EXPECT_TRUE(run_until([] { return playing("Interactive_Engine_Working").empty(); }));
}

}  // namespace
}  // namespace game
