/*
 * Checks when the renderer may keep its last picture instead of drawing the scene anew, and that
 * what the window shows stays right either way. The fixture takes the window's place through the
 * render system's `present` hook, which counts the pictures shown and keeps the latest. Most
 * checks go through `drawn_in_a_frame`, which steps once, reads the reason for drawing from the
 * statistics and compares the kept picture with one drawn whole. Each call builds on the frame
 * before it, so the order of the steps within a test matters.
 */
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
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
        camera =
            spawn("{position: [0, 7, -13], rotation: [24, 0, 0], Camera: {field_of_view: 50}, Atmosphere: {wind: 0}}");
        sun = spawn("{rotation: [50, 30, 0], Light: {shadows: true, shadow_radius: 14}}");
        spawn("{MeshRenderer: {mesh: {plane: [20, 20], color: grass}}}");
        box = spawn("{position: [0, 1, 2], MeshRenderer: {mesh: {box: [1.5, 1.5, 1.5], color: wood}}}");
        // Called only when a picture is shown, so in a frame that shows nothing `on_screen` stays
        // as it was, just as a real window would.
        render_system().present = [this](const RenderTexture& screen) {
            ++shown;
            on_screen = screen.to_image();
            for (Rgba8& pixel : on_screen.pixels) pixel.a = 255;
        };
        badge = on_paint_overlay().subscribe(
            [this](Painter& painter) { painter.draw_rect({badge_x, 10, 20, 12}, Color{1, 0.9f, 0.2f, 0.8f}); });
        // Lets the scene settle and fills `on_screen`, so that a test's first frame already has a
        // picture to keep.
        step(3);
    }
    ~HeldFrames() override {
        // The hook holds `this`, so it must go before the fixture does. The screen's size outlives
        // a test as well.
        render_system().present = nullptr;
        Screen::set_size(1280, 720);
    }

    /// Steps a frame; gives why its cameras were drawn, if they were, and checks that the window shows what a whole
    /// frame would, but for as many pixels as are allowed.
    std::optional<DrawnWhole> drawn_in_a_frame(int allowed = 0) {
        step();
        const RenderStats stats = render_stats();
        std::optional<DrawnWhole> why;
        // Runs up to `veil`, so a reason placed after it in the enumeration would not be seen
        // here.
        for (int reason = 0; reason <= static_cast<int>(DrawnWhole::veil); ++reason) {
            if (stats.drawn_whole[reason] > 0) {
                EXPECT_FALSE(why) << "one reason a frame";
                why = static_cast<DrawnWhole>(reason);
            }
        }
        // Goes both ways: drawing without a reason fails, and so does a reason without drawing.
        EXPECT_EQ(stats.draws > 0, why.has_value()) << "drawn for a reason";
        // Also checked when nothing was drawn, which is what shows that keeping the picture was
        // right.
        EXPECT_LE(pixels_unlike_whole(), allowed) << "pixels in the window unlike those of a frame drawn whole";
        return why;
    }

    /// How many pixels of the window differ from those of a frame drawn whole apart, which changes nothing that the
    /// frames keep, by more than the step of 1 that the kept picture of what stands still may make.
    int pixels_unlike_whole() const {
        const Image whole = capture_whole_screen();
        int differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
            // Pixels are paired by index, so the screen must keep its size between the frame last
            // shown and this capture.
            const Rgba8 a = whole.pixels[i], b = on_screen.pixels[i];
            differing += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
        }
        return differing;
    }

    Ref<Object> camera, sun, box;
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
    render_system().show_again();
    EXPECT_FALSE(drawn_in_a_frame());
    EXPECT_EQ(shown, shown_before + 1) << "unless the window has lost its pixels";
    // Asking to show again holds for one frame only; this one is not shown.
    step();
    EXPECT_EQ(shown, shown_before + 1);

    box->set_position({0.002f, 1, 2});
    EXPECT_FALSE(drawn_in_a_frame(16))
        << "a box moved by a hundredth of a pixel, which may touch a pixel of its edges, and those drawn from it";
    box->set_position({1, 1, 2});
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::moved) << "a box moved by several pixels";
    EXPECT_FALSE(drawn_in_a_frame());
    box->get<Renderer>()->set_color(Color::blue);
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::came_or_went) << "a box coloured anew, where it stands";
    Renderer& renderer = *box->get<Renderer>();
    // Only a draw is asked for here, not which reason it has.
    renderer.properties = {};
    EXPECT_TRUE(drawn_in_a_frame()) << "its own colour taken away";
    // A copy of its own, since others share the standard material.
    const std::shared_ptr<Material> own = renderer.material();
    // Asking for the material may itself change the renderer, so a frame passes first and the next
    // draw is due to the colour alone.
    step();
    EXPECT_FALSE(drawn_in_a_frame());
    own->set_color("_Color", Color::red);
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::came_or_went) << "its material coloured anew";
    sun->set_euler({50, 40, 0});
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::surroundings) << "the sun has turned";
    sun->get<Light>()->color = Color{1, 0.6f, 0.4f};
    EXPECT_TRUE(drawn_in_a_frame()) << "and reddened";

    badge_x = 40;
    EXPECT_FALSE(drawn_in_a_frame()) << "only the overlay has changed, and is painted again over the picture kept";
    EXPECT_GT(shown, shown_before + 2);
    // The badge has to be wiped from where it stood at 40, so this frame is shown although nothing
    // of the badge remains in the 160 pixels.
    badge_x = 161;  // Its pixel to spare just touches the right edge.
    EXPECT_FALSE(drawn_in_a_frame()) << "the overlay has left the window";
    const int shown_gone = shown;
    badge_x = 175;
    EXPECT_FALSE(drawn_in_a_frame());
    EXPECT_EQ(shown, shown_gone) << "what the overlay changes beyond the window's edge changes nothing that is shown";
    badge_x = 40;
    EXPECT_FALSE(drawn_in_a_frame());

    // Nothing visible depends on the key; input by itself is reason enough to draw.
    Input::feed_key(Key::a, true);
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::input) << "a key pressed";
    Input::feed_key(Key::a, false);
    EXPECT_TRUE(drawn_in_a_frame()) << "and released";
}

TEST_F(HeldFrames, DrawAgainOnceSlowMotionAddsUpToAVisibleAmount) {
    // A twelfth of a pixel a frame, never enough by itself; nothing looks in between.
    const int moved_before = render_totals().drawn_whole[static_cast<int>(DrawnWhole::moved)];
    int drawn = 0;
    // At a twelfth of a pixel a frame, half a pixel is reached after six frames, so 20 frames need
    // only a few draws. Each draw starts the count afresh from where the box then stands.
    for (int frame = 1; frame <= 20; ++frame) {
        box->set_position({0.01f * static_cast<float>(frame), 1, 2});
        step();
        drawn += render_stats().drawn_whole[static_cast<int>(DrawnWhole::moved)];
    }
    const auto moved = [] { return render_totals().drawn_whole[static_cast<int>(DrawnWhole::moved)]; };
    EXPECT_EQ(moved() - moved_before, drawn) << "the totals add up the frames";
    static_cast<void>(capture_screen());
    EXPECT_EQ(moved() - moved_before, drawn) << "and leave out what is drawn for a screenshot";
    EXPECT_GT(drawn, 0) << "the box has crept two pixels";
    EXPECT_LT(drawn, 20) << "a few frames in a row may keep the picture";
    EXPECT_LE(pixels_unlike_whole(), 8) << "the window may lag behind by less than half a pixel";
}

TEST_F(HeldFrames, KeepThePictureOfAPausedEffect) {
    // Prewarmed, so that particles are in flight from the first frame.
    spawn(
        "{position: [0, 2, 0], ParticleSystem: {looping: true, prewarm: true, rate: 20, speed: 1, lifetime: [2, 3]}}");
    EXPECT_TRUE(drawn_in_a_frame()) << "an effect has come";
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::came_or_went) << "its particles fly, shaped anew";
    Clock::set_scale(0);
    // A frame for the pause to take hold, whose outcome is not checked.
    step();
    EXPECT_FALSE(drawn_in_a_frame()) << "with the game paused, nothing moves";
    Clock::set_scale(1);
    EXPECT_TRUE(drawn_in_a_frame()) << "once it goes on";
}

TEST_F(HeldFrames, DrawAgainWhileTheWindSways) {
    // A reed whose tip sways.
    const Ref<MeshRenderer> reed =
        spawn("{position: [-1.5, 2, 4], MeshRenderer: {mesh: {box: [0.3, 4, 0.3], color: leaf}}}")->get<MeshRenderer>();
    Mesh swaying = *reed->mesh;
    std::vector<Vec2> sway;
    // The first coordinate is how far a vertex sways. The box is 4 tall about its middle, so the
    // vertices above 0 get 1 and those at the foot 0.
    for (const Vec3 position : swaying.positions()) sway.push_back({position.y > 0 ? 1.f : 0.f, 0});
    swaying.set_uvs(std::move(sway), Mesh::sway_glow_set);
    // The altered copy goes in as a new mesh, leaving the one it was copied from as it was.
    reed->mesh = std::make_shared<Mesh>(std::move(swaying));
    EXPECT_TRUE(drawn_in_a_frame()) << "a reed has come";
    EXPECT_FALSE(drawn_in_a_frame()) << "no wind blows";
    camera->get<Atmosphere>()->wind = 1;
    // The change of the setting may itself be the reason here; from the next frame on it must be
    // the motion.
    EXPECT_TRUE(drawn_in_a_frame()) << "the wind has risen";
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::moved) << "the reed sways";
}

TEST_F(HeldFrames, LayTheOverlaysVeilOverThePictureInThePassThatSmoothsIt) {
    // A veil over all of the screen, under which lie the badge and a picture, in one stroke with a rectangle that
    // lies under it and a panel that lies over it.
    Color veil{0.05f, 0.2f, 0.1f, 0.6f};
    const auto picture = std::make_shared<Texture>(Image(2, 2, Rgba8{250, 120, 200, 200}));
    const Subscription veiling = on_paint_overlay().subscribe([&](Painter& painter) {
        painter.draw_rect({120, 60, 24, 20}, Color::white, picture);
        painter.draw_rect({130, 10, 20, 30}, Color{0.2f, 0.4f, 1, 0.8f});
        // Reaches from -3 to 167 and from -2 to 98, past every edge of the 160 by 96 screen.
        painter.draw_rect({-3, -2, 170, 100}, veil);
        painter.draw_rect({90, 40, 30, 20}, Color{0.9f, 0.9f, 1, 0.7f});
    });
    const auto folded = [] { return render_stats().veils_folded; };
    float yaw = 0;
    // Turning the camera moves everything in view, so the whole picture is smoothed, which is when
    // a veil can be folded in. A box that moves alone does not bring that about.
    const auto turn_camera = [&] { camera->set_euler({24, yaw += 2, 0}); };
    EXPECT_FALSE(drawn_in_a_frame()) << "a veil painted over the picture kept";
    turn_camera();
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::moved);
    // Folding needs both a whole draw and a veil unchanged since the frame before; the frame above
    // gave it one to match.
    EXPECT_EQ(folded(), 1) << "a veil that stays as it was is laid over the picture as it is drawn whole";
    EXPECT_FALSE(drawn_in_a_frame());
    badge_x = 50;
    EXPECT_FALSE(drawn_in_a_frame()) << "what lies under the veil is painted again as it looks under it";
    EXPECT_EQ(folded(), 0);

    veil.a = 0.3f;
    // The veil of 0.6 is part of the kept picture and cannot be taken out of it, so a new alpha
    // calls for a draw. At the start of the test the veil was merely painted on top, and none was
    // needed.
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::veil) << "the picture kept holds the veil as it was";
    EXPECT_EQ(folded(), 0) << "a veil that changes is painted";
    box->set_position({0.5f, 1, 2});
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::moved);
    EXPECT_EQ(folded(), 0) << "where the picture kept is smoothed only where things move, the veil is painted";
    turn_camera();
    EXPECT_TRUE(drawn_in_a_frame());
    EXPECT_EQ(folded(), 1);
    veil.a = 0;
    turn_camera();
    EXPECT_TRUE(drawn_in_a_frame()) << "a veil that has faded";
    EXPECT_FALSE(drawn_in_a_frame());
}

TEST_F(HeldFrames, DrawTheSceneAtItsScaleUnderAnOverlayAtFullSizeAndAnewWhenTheScaleChanges) {
    // Puts the shared setting back however the test ends, even by an exception.
    struct Restored {
        ~Restored() { render_settings().scene_scale = 0; }
    } restored;
    // Black stripes a pixel wide over the scene, which would be blurred at any other size than the screen's.
    const Rect stripes{100, 50, 40, 30};
    const Subscription striping = on_paint_overlay().subscribe([&](Painter& painter) {
        for (float x = stripes.x; x < stripes.max().x; x += 2)
            painter.draw_rect({x, stripes.y, 1, stripes.height}, Color::black);
    });
    const auto picture_at = [](float scale) {
        // Leaves the scale set afterwards, so the order of the calls decides which one remains.
        render_settings().scene_scale = scale;
        return capture_screen();
    };
    const Image small = picture_at(0.75f), full = picture_at(1);
    int unlike = 0, sharp = 0;
    double apart = 0;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const Rgba8 a = small.at(x, y), b = full.at(x, y);
            // The largest difference among the three channels. Outside the stripes it is counted
            // when above 8 and summed for the average; inside, only the sharpness matters.
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (!stripes.contains({x + 0.5f, y + 0.5f})) {
                unlike += most > 8;
                apart += most;
                continue;
            }
            // Stripes start at x 100 and repeat every 2 pixels, so even offsets must be black and
            // odd ones not, in both pictures. All 40 * 30 = 1200 pixels have to agree.
            const bool black = (x - static_cast<int>(stripes.x)) % 2 == 0;
            sharp += (a == to_rgba8(Color::black)) == black && (b == to_rgba8(Color::black)) == black;
        }
    }
    EXPECT_EQ(sharp, static_cast<int>(stripes.width * stripes.height))
        << "the overlay's stripes, sharp at either scale";
    EXPECT_GT(unlike, 100) << "the scene drawn smaller, and stretched";
    // Many pixels differ, but by little on average. A scene that filled only part of the screen
    // would be far off.
    EXPECT_LT(apart / (full.width * full.height), 4) << "to the whole screen, where it lies at full size";

    render_settings().scene_scale = 0.75f;
    step(2);
    EXPECT_FALSE(drawn_in_a_frame()) << "the picture held at 0.75";
    for (const float scale : {1.f, 0.75f}) {
        render_settings().scene_scale = scale;
        EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::surroundings) << "the scale changed to " << scale;
        EXPECT_FALSE(drawn_in_a_frame());
        // Using the scale as the position moves the box in both rounds, from 0 to 1 and then to
        // 0.75.
        box->set_position({scale, 1, 2});
        EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::moved) << "over the picture of what stands still at " << scale;
    }

    // A camera that films into a texture draws at the texture's own size, whatever the screen's scale.
    box->set_position({0, 1, 2});
    const Image screen = picture_at(1);
    Camera& filming = *camera->get<Camera>();
    // As large as the screen, so that the two pictures can be compared pixel by pixel.
    filming.target = std::make_shared<RenderTexture>(screen.width, screen.height);
    render_settings().scene_scale = 0.75f;
    step();
    const Image filmed = filming.target->to_image();
    filming.target = nullptr;
    int filmed_unlike = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const Rgba8 a = screen.at(x, y), b = filmed.at(x, y);
            // The screen's picture includes the overlay, so the stripes and the corner that holds
            // the badge are left out.
            const bool under_overlay = stripes.contains({x + 0.5f, y + 0.5f}) || (x < 40 && y < 40);
            filmed_unlike +=
                !under_overlay && std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
        }
    }
    EXPECT_EQ(filmed_unlike, 0) << "pixels unlike those of the screen drawn at full scale";
}

TEST_F(HeldFrames, DrawEveryFrameWholeWhenTurnedOff) {
    // With no motion counted as unseen, no picture is kept, even while the scene stands still. The
    // setting is shared, so it is put back at the end.
    render_settings().unseen_motion = 0;
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::unwatched);
    EXPECT_TRUE(drawn_in_a_frame());
    render_settings().unseen_motion = 0.5f;
}

TEST_F(HeldFrames, DrawAgainForTheShadowOfWhatIsOutOfSight) {
    // Above and behind the camera, casting its shadow on the ground in view.
    const Ref<Object> high = spawn("{position: [0, 12, -8], MeshRenderer: {mesh: {box: [2, 2, 2], color: wood}}}");
    EXPECT_TRUE(drawn_in_a_frame()) << "its shadow has come";
    EXPECT_FALSE(drawn_in_a_frame());
    high->set_position({2, 12, -8});
    // The box itself is not in view, so the reason must be its shadow and not `moved`.
    EXPECT_EQ(drawn_in_a_frame(), DrawnWhole::shadow_out_of_sight) << "its shadow has moved";
    EXPECT_FALSE(drawn_in_a_frame());
    high->set_active(false);
    EXPECT_TRUE(drawn_in_a_frame()) << "its shadow has gone";
}

}  // namespace
