#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/pipeline/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

/// A window's frames: a small scene under an overlay, each frame shown as a window would.
class HeldFrames : public support::WorldTest {
protected:
    HeldFrames() {
        Screen::set_size(160, 96);
        spawn("{position: [0, 7, -13], rotation: [24, 0, 0], Camera: {field_of_view: 50}, Atmosphere: {wind: 0}}");
        spawn("{rotation: [50, 30, 0], Light: {shadows: true, shadow_radius: 14}}");
        spawn("{MeshRenderer: {mesh: {plane: [20, 20], color: grass}}}");
        box = spawn("{position: [0, 1, 2], MeshRenderer: {mesh: {box: [1.5, 1.5, 1.5], color: wood}}}");
        render_system().present = [this](const RenderTexture& screen) {
            ++shown;
            on_screen = screen.to_image();
            for (Rgba8& pixel : on_screen.pixels) pixel.a = 255;
        };
        badge = on_paint_overlay().subscribe(
            [this](Painter& painter) { painter.draw_rect({badge_x, 10, 20, 12}, Color{1, 0.9f, 0.2f, 0.8f}); });
        step(3);
    }
    ~HeldFrames() override {
        render_system().present = nullptr;
        Screen::set_size(1280, 720);
    }

    /// Steps a frame; gives whether its cameras were drawn, and checks that the window shows what a whole frame would,
    /// but for as many pixels as are allowed.
    bool drawn_in_a_frame(int allowed = 0) {
        step();
        const bool drawn = render_stats().draws > 0;
        const Image whole = capture_screen();
        int differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] != on_screen.pixels[i];
        EXPECT_LE(differing, allowed) << "pixels in the window unlike those of a frame drawn whole";
        return drawn;
    }

    Ref<Object> box;
    Subscription badge;
    float badge_x = 10;
    int shown = 0;
    Image on_screen;
};

TEST_F(HeldFrames, KeepThePictureUntilSomethingMovesByAVisibleAmount) {
    EXPECT_FALSE(drawn_in_a_frame()) << "nothing has moved";
    EXPECT_FALSE(drawn_in_a_frame());
    const int shown_before = shown;
    step(2);
    EXPECT_EQ(shown, shown_before) << "a frame that changes nothing is not shown again";

    box->set_position({0.002f, 1, 2});
    EXPECT_FALSE(drawn_in_a_frame(8)) << "a box moved by a hundredth of a pixel, which may touch a pixel of its edges";
    box->set_position({1, 1, 2});
    EXPECT_TRUE(drawn_in_a_frame()) << "a box moved by several pixels";
    EXPECT_FALSE(drawn_in_a_frame());
    box->get<Renderer>()->set_color(Color::blue);
    EXPECT_TRUE(drawn_in_a_frame()) << "a box coloured anew, where it stands";

    badge_x = 40;
    EXPECT_FALSE(drawn_in_a_frame()) << "only the overlay has changed, and is painted again over the picture kept";
    EXPECT_GT(shown, shown_before + 1);

    Input::feed_key(Key::a, true);
    EXPECT_TRUE(drawn_in_a_frame()) << "a key pressed";
    Input::feed_key(Key::a, false);
    EXPECT_TRUE(drawn_in_a_frame()) << "and released";
}

TEST_F(HeldFrames, KeepThePictureOfAPausedEffect) {
    spawn(
        "{position: [0, 2, 0], ParticleSystem: {looping: true, prewarm: true, rate: 20, speed: 1, lifetime: [2, 3]}}");
    EXPECT_TRUE(drawn_in_a_frame()) << "an effect has come";
    EXPECT_TRUE(drawn_in_a_frame()) << "its particles fly";
    Clock::set_scale(0);
    step();
    EXPECT_FALSE(drawn_in_a_frame()) << "with the game paused, nothing moves";
    Clock::set_scale(1);
    EXPECT_TRUE(drawn_in_a_frame()) << "once it goes on";
}

TEST_F(HeldFrames, DrawEveryFrameWholeWhenTurnedOff) {
    render_settings().unseen_motion = 0;
    EXPECT_TRUE(drawn_in_a_frame());
    EXPECT_TRUE(drawn_in_a_frame());
    render_settings().unseen_motion = 0.5f;
}

}  // namespace
