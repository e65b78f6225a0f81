/*
 * Runs the scene fader at four frames a second and reads its progress from the brightness of one
 * screen pixel and from the static timer. The scene "Fade" starts white and clears within four
 * frames; Goto() fades back to white, loads the named scene, and the fade in begins again.
 */
#include "engine/render/immediate.h"
#include "engine/render/window.h"
#include "morlinx/media/fade/scene_fader.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

class Fade : public support::WorldTest {
protected:
    Fade() {
        // Quarters of a second add up exactly, so the timer lands on 0.
        engine::Clock::set_frame_rate(4);
        engine::load_scene("Fade");
    }

    static int brightness() { return engine::capture_screen().at(5, 5).g; }
};

TEST_F(Fade, ComesInFromWhiteDrawnOnceAFrameAndThenNotAtAll) {
    int draws = 0;
    const auto counting = engine::immediate::on_draw().subscribe([&draws](auto&, auto&) { ++draws; });
    step(2);
    EXPECT_EQ(draws, 2);
    EXPECT_NEAR(brightness(), 128, 2);

    step(2);
    EXPECT_EQ(brightness(), 0);
    draws = 0;
    step(4);
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(support::logged("change scene"));
}

TEST_F(Fade, GoesOutAndLoadsTheLastSceneNamedOnce) {
    const auto first_fader = engine::find_component<SceneFader>();
    step(4);
    SceneFader::Goto("Nowhere");
    step(3);
    // The second call replaces the name and starts the fade over: three of its four frames give
    // 0.75 * 255, about 191. The old fader still being there shows that "Nowhere" was not loaded.
    SceneFader::Goto("Fade", 1);
    step(3);
    EXPECT_NEAR(brightness(), 191, 2);
    EXPECT_TRUE(first_fader);

    step();
    EXPECT_FALSE(first_fader);
    step();
    EXPECT_NEAR(brightness(), 191, 2);
    step(8);
    EXPECT_EQ(brightness(), 0);
    EXPECT_EQ(support::logged("Loading new scene Fade leaving scene Fade"), 1);
}

TEST_F(Fade, ANewWorldFadesForTwoSecondsUntilAFaderSaysOtherwise) {
    spawn("SceneFader: {fade_time: 0.5}");
    step();
    restart();
    // The 0.5 of the previous world's fader must not carry over through the static state.
    SceneFader::Goto("Fade");
    EXPECT_EQ(SceneFader::timer.t, 2);

    restart();
    spawn("SceneFader: {}");
    EXPECT_EQ(SceneFader::timer.t, 2) << "a fader's own time";
}

}  // namespace
}  // namespace zun
