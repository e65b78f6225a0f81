#include "engine/base/value.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/window.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

/// Draws each frame both with the picture of what stands still kept and without it, and compares the two.
class KeptAgainstWhole : public support::WorldTest {
protected:
    ~KeptAgainstWhole() override {
        render_settings().keep_still_pictures = true;
        Screen::set_size(1280, 720);
    }

    /// Steps a frame, and draws it both ways. Gives how much the two pictures differ at the most, per channel.
    int difference_in_a_frame() {
        step();
        const Image kept = capture_screen();
        redrawn_parts += render_stats().still_pictures_drawn;
        for (int reason = 0; reason < drawn_whole_reasons; ++reason)
            drawn_whole[reason] += render_stats().drawn_whole[reason];
        return difference(kept, capture_whole_screen()).largest;
    }
    /// The largest difference over some frames.
    int difference_over(int frames, const std::function<void(int frame)>& change = {}) {
        int largest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (change) change(frame);
            largest = std::max(largest, difference_in_a_frame());
        }
        return largest;
    }

    /// Whether kept pictures are drawn whole, by reason; and how many.
    int whole_because(DrawnWhole reason) const { return drawn_whole[static_cast<int>(reason)]; }

    int redrawn_parts = 0;
    std::array<int, drawn_whole_reasons> drawn_whole{};
};

/// A small scene in perspective.
class StillPicture : public KeptAgainstWhole {
protected:
    StillPicture() {
        Screen::set_size(160, 96);
        camera = spawn("{position: [0, 7, -13], rotation: [24, 0, 0], Camera: {field_of_view: 50}, Atmosphere: {}}");
        sun = spawn("{rotation: [50, 30, 0], Light: {shadows: true, shadow_radius: 14}}");
        spawn("{MeshRenderer: {mesh: {plane: [20, 20], cells: [8, 8], color: grass}}}");
        for (int i = 0; i < 4; ++i) {
            boxes.push_back(spawn(
                fmt::format("{{position: [{}, 1, 2], MeshRenderer: {{mesh: {{box: [1.5, 1.5, 1.5], color: wood}}}}}}",
                            3 * i - 4.5)));
        }
        ball = spawn("{position: [-6, 3, -2], MeshRenderer: {mesh: {sphere: 1, sides: 12, color: red}}}");
        // A bush whose upper half sways in the wind, and a reed whose tip sways far out of its box.
        sways("{position: [5, 1, 5], MeshRenderer: {mesh: {sphere: 1.5, color: leaf}}}", 0.4f);
        sways("{position: [-1.5, 2, 6], MeshRenderer: {mesh: {box: [0.3, 4, 0.3], color: leaf}}}", 2.5f);
    }
    void sways(std::string_view data, float tip) {
        const Ref<MeshRenderer> renderer = spawn(data)->get<MeshRenderer>();
        Mesh swaying = *renderer->mesh;
        std::vector<Vec2> sway;
        for (const Vec3 position : swaying.positions()) sway.push_back({position.y > 0 ? tip : 0.f, 0});
        swaying.set_uvs(std::move(sway), Mesh::sway_glow_set);
        renderer->mesh = std::make_shared<Mesh>(std::move(swaying));
    }

    Ref<Object> camera, sun, ball;
    std::vector<Ref<Object>> boxes;
};

TEST_F(StillPicture, LooksAsIfDrawnWholeWhileThingsSettleMoveAndChange) {
    EXPECT_LE(difference_over(40), 1) << "while everything settles and the bush and the reed sway";
    EXPECT_GT(redrawn_parts, 0);
    redrawn_parts = 0;
    EXPECT_LE(difference_over(10), 1);
    EXPECT_EQ(redrawn_parts, 0) << "nothing in the picture changed";

    EXPECT_LE(difference_over(30, [&](int frame) { ball->set_position({-6 + 0.4f * frame, 3, -2}); }), 1)
        << "while a ball and its shadow pass over the ground and the boxes";
    EXPECT_LE(difference_over(30), 1) << "while the ball comes to rest";
    EXPECT_LE(difference_over(20,
                              [&](int frame) {
                                  ball->set_position({-6, 3 + 0.1f * frame, -2});
                                  boxes[3]->set_position({4.5f, 1 + 0.1f * frame, 2});
                              }),
              1)
        << "while the ball and a box far from it rise, their shadows on the ground far apart";
    EXPECT_LE(difference_over(2, [&](int) { boxes[1]->get<Renderer>()->set_color(Color::blue); }), 1)
        << "a box that is coloured";
    EXPECT_LE(difference_over(2, [&](int) { destroy_now(boxes[2]); }), 1) << "a box that is gone";
    EXPECT_LE(difference_over(2, [&](int frame) { sun->get<Light>()->shadows = frame != 0; }), 1)
        << "the sun's shadows turned off, and on again";
    {
        // A line that a hook draws across the picture, as the aim is drawn.
        const Subscription hook = camera->get<Camera>()->on_rendered.subscribe([] {
            const std::vector<immediate::Vertex> ends{{{-7, 0.1f, -2}, Color::red}, {{7, 0.1f, -2}, Color::red}};
            immediate::draw({immediate::Primitive::lines, ends}, *Material::from_data("unlit_alpha"));
        });
        drawn_whole = {};
        EXPECT_LE(difference_over(3), 1) << "while a hook draws";
        EXPECT_EQ(whole_because(DrawnWhole::hook_drew), 3);
    }
    EXPECT_LE(difference_over(2), 1) << "once it no longer draws";
    redrawn_parts = 0;
    drawn_whole = {};
    EXPECT_LE(difference_over(25, [&](int frame) { camera->set_position({0.1f * frame, 7, -13}); }), 1)
        << "while the camera moves";
    EXPECT_EQ(redrawn_parts, 0) << "a picture that would be drawn again whole in every frame is not kept";
    EXPECT_EQ(whole_because(DrawnWhole::view), 24) << "in each frame but the first, where it has not yet moved";
    EXPECT_LE(difference_over(3), 1) << "once the camera stands still again";
    EXPECT_GT(redrawn_parts, 0);
    EXPECT_EQ(whole_because(DrawnWhole::view), 24) << "nor once it stands still";
    EXPECT_EQ(whole_because(DrawnWhole::picture_anew), 1) << "the picture drawn again once";
    EXPECT_LE(difference_over(3, [&](int frame) { Screen::set_size(200 - 40 * frame, 120); }), 1)
        << "while the window is resized, wider and narrower";
    EXPECT_LE(difference_over(3), 1) << "at its new size";
    render_settings().keep_still_pictures = false;
    drawn_whole = {};
    difference_over(2);
    EXPECT_EQ(whole_because(DrawnWhole::kept_by_none), 2) << "with the picture turned off, every frame says so";
}

TEST_F(StillPicture, LooksAsIfDrawnWholeUnderTheShadowOfWhatIsOutOfSight) {
    // Above and behind the camera, casting its shadow on the ground in view.
    const Ref<Object> high = spawn("{position: [0, 12, -8], MeshRenderer: {mesh: {box: [2, 2, 2], color: wood}}}");
    EXPECT_LE(difference_over(30), 1) << "while everything settles";
    EXPECT_LE(difference_over(25, [&](int frame) { high->set_position({0.2f * frame, 12, -8}); }), 1)
        << "while it flies";
    EXPECT_LE(difference_over(2, [&](int) { high->set_active(false); }), 1) << "once it has gone";
}

/// A box flies just over a broad shelf, inside the shelf's box, which its post makes taller than the flight: the
/// shadow falls on the shelf right under the box, far from where the sun's line through the box leaves the shelf's box.
TEST_F(KeptAgainstWhole, AShadowCastFromInsideItsReceiversBoxLeavesNothingBehind) {
    Screen::set_size(160, 96);
    spawn("{position: [0, 14, -12], rotation: [45, 0, 0], Camera: {field_of_view: 50}, Atmosphere: {}}");
    spawn("{rotation: [50, 30, 0], Light: {shadows: true, shadow_radius: 14}}");
    spawn("{MeshRenderer: {mesh: {plane: [20, 20], color: grass}}}");
    spawn(
        "{MeshRenderer: {mesh: {parts: [{box: [8, 0.2, 8], at: [0, 4, 2], color: cream}, "
        "{box: [0.3, 7, 0.3], at: [3.8, 3.5, 5.8], color: wood}]}}}");
    const Ref<Object> flier = spawn("{position: [-3, 4.6, -0.5], MeshRenderer: {mesh: {box: 0.6, color: red}}}");
    EXPECT_LE(difference_over(25), 1) << "while everything settles";
    EXPECT_LE(difference_over(25, [&](int frame) { flier->set_position({-3 + 0.25f * frame, 4.6f, -0.5f}); }), 1)
        << "while the box flies";
}

/// Up close, where a texel of the shadow map covers more than a pixel: a dark slab lies on pale ground with its far
/// edge nearly level across the picture; a box slides along that edge, over the tiles in which the picture is
/// smoothed, and another flies beside it, its shadow on the ground apart from it.
class StillPictureUpClose : public KeptAgainstWhole, public testing::WithParamInterface<float> {
protected:
    StillPictureUpClose() {
        Screen::set_size(320, 192);
        spawn("{position: [0, 2.5, -2.5], rotation: [45, 0, 0], Camera: {field_of_view: 40}, Atmosphere: {}}");
        spawn(fmt::format("{{rotation: [35, {}, 0], Light: {{shadows: true, shadow_radius: 12}}}}", GetParam()));
        spawn("{MeshRenderer: {mesh: {plane: [8, 8], color: white}}}");
        spawn(
            "{position: [0, 0.05, -0.3], rotation: [0, 2, 0], MeshRenderer: {mesh: {box: [6, 0.1, 1], color: black}}}");
        slider = spawn("{position: [-1.2, 0.15, 0.2], MeshRenderer: {mesh: {box: [0.3, 0.3, 0.3], color: red}}}");
        flier = spawn("{position: [-1.2, 0.5, 0.6], MeshRenderer: {mesh: {box: [0.2, 0.2, 0.2], color: red}}}");
    }

    Ref<Object> slider, flier;
};

TEST_P(StillPictureUpClose, ASlidingBoxAndItsShadowLeaveNothingBehindAcrossTileEdges) {
    EXPECT_LE(difference_over(25), 1) << "while everything settles";
    EXPECT_LE(difference_over(90,
                              [&](int frame) {
                                  slider->set_position({-1.2f + 0.013f * frame, 0.15f, 0.2f});
                                  flier->set_position({-1.2f + 0.013f * frame, 0.5f, 0.6f});
                              }),
              1)
        << "while the box slides along the slab's edge and its shadow sweeps the ground";
    EXPECT_LE(difference_over(25), 1) << "once it has come to rest";
}

// The sun from the side, so that the shadows lie along the slab's edge, and from behind, so that a shadow's box in
// the sun's view is no larger than the shadow.
INSTANTIATE_TEST_SUITE_P(SunFrom, StillPictureUpClose, testing::Values(-60.f, 0.f));

}  // namespace
