/*
 * Tests the marker tracker and the texturing on top of it with synthetic photographs of marker
 * sheets. A photograph goes to the fake camera, a few steps let the tracker detect and place its
 * proxies, and the tests then read the proxies, the chosen sheet and the grabbed texture. The
 * geometry is checked against the tilt and distance from which the photograph was computed. The
 * order of quadruples and the sizes of dictionaries are tested without a world.
 */
#include <gmock/gmock.h>

#include "ar_texturing/ar_texturing.h"
#include "engine/render/renderer.h"
#include "tests/ar_texturing/photographs.h"
#include "tests/support/world_test.h"

namespace ar {
namespace {

using engine::Vec3;
using support::logged;
using support::near;
using Quadruple = ArUcoWebCamARTexture::Quadruple;

class TrackerTest : public support::WorldTest {
protected:
    // Replaces the camera's picture and steps the world. The ids go clockwise from the top left,
    // and a fifth lies between the upper two.
    void look_at(const std::vector<int>& ids, support::Hold hold = {}) {
        support::show_to_camera(support::photograph(support::page_with_markers(ids), hold));
        step(3);
    }

    engine::Ref<engine::Object> rig = spawn(R"(
        use: colouring/parts/tracking
        ARTexturing: {arUcoWebCamARTexture: Image, printed_overlay: Guide, default_texture: art/elements/outlines/frog.svg}
        children:
          Guide: {MeshRenderer: {mesh: quad}}
          Image:
            ArUcoWebCamARTexture:
              arGameObjects: [Proxies/First, Proxies/Second, Proxies/Third, Proxies/Fourth]
              arCamera: Eye
              webcam_camera: Image camera
              quad_ar_camera: Overlay
              unproject: Rectifier
              arUcoCameraCalibration: Image)");
    // These references depend on the members above them, so the order of declaration matters, and
    // they hold only as long as the rig does.
    ARTexturing& texturing = *rig->get<ARTexturing>();
    ArUcoWebCamARTexture& tracker = *texturing.arUcoWebCamARTexture;
};

TEST_F(TrackerTest, OnlyFourDifferentMarkersInClockwiseDescendingOrderAreASheet) {
    struct Case {
        std::vector<int> ids;
        bool none, too_few, too_many;
        Markers_Quadruple sheet = Markers_Quadruple::invalid;
    };
    // The order is read clockwise from the largest id, wherever it lies: {3, 1, 7, 5} is a sheet
    // turned by half and reads 7, 5, 3, 1, while {1, 3, 5, 7} reads 7, 1, 3, 5 and is none.
    for (const Case& each : std::vector<Case>{
             {{}, true, false, false},
             {{7, 5, 3, 0}, false, false, false, {7, 5, 3, 0}},
             {{7, 5, 3}, false, true, false},
             {{3, 1, 7, 5}, false, false, false, {7, 5, 3, 1}},
             {{1, 3, 5, 7}, false, false, false},
             {{7, 3, 5, 1}, false, false, false},
             {{7, 5, 5, 1}, false, false, false},
             {{9, 9, 8, 8, 9}, false, false, true},
         }) {
        SCOPED_TRACE(testing::PrintToString(each.ids));
        look_at(each.ids);
        // Repeated ids count too: {9, 9, 8, 8, 9} is five markers, more than the four proxies.
        EXPECT_EQ(texturing.detected_markers_count(), std::ssize(each.ids));
        EXPECT_EQ(texturing.no_markers(), each.none);
        EXPECT_EQ(texturing.too_few_markers(), each.too_few);
        EXPECT_EQ(texturing.too_many_markers(), each.too_many);
        EXPECT_EQ(texturing.get_detected_markers_quadruple().ToString(), each.sheet.ToString());
        EXPECT_EQ(rig->find("Sheet")->active(), each.sheet.is_valid());
        // Proxies are shown for the markers seen, whether or not these make a sheet.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(tracker.arGameObjects[k]->active(), k < each.ids.size());
    }
    EXPECT_EQ(Markers_Quadruple::invalid, (Markers_Quadruple{-1, -1, -1, -1})) << "as records keep no sheet";
}

TEST_F(TrackerTest, ProxiesLieOnTheirMarkersInDescendingOrder) {
    // A marker's 36 mm are 0.1 units in the world.
    constexpr float unit = 0.1f / 36;
    // The photograph is tilted by +25 in OpenCV's axes, where y points down. The world's y points
    // up, which turns the sign.
    const auto tilt = engine::Quat::from_euler(-25, 0, 0);
    const Vec3 centre = Vec3{12, 4, 470} * unit;
    // A calibration of the very lens that the tracker assumes, and that names no distortion, which means none.
    for (const bool calibrated : {false, true}) {
        SCOPED_TRACE(calibrated);
        if (calibrated) {
            tracker.arUcoCameraCalibration =
                spawn("ArUcoCameraCalibration: {image_count: 20, camera_matrix: [1280, 0, 640, 0, 1280, 360, 0, 0, 1]}")
                    ->get<ArUcoCameraCalibration>();
        }
        tracker.object().get<engine::CameraSource>()->initialise();
        // 7 lies at the top right and 1 at the top left, so the first proxy belongs at (120, 77)
        // and the last at (-120, 77).
        look_at({1, 7, 5, 3}, {.tilt = 25});
        EXPECT_TRUE(near(tracker.arGameObjects[0]->position(), centre + tilt * Vec3{120, 77, 0} * unit, 0.03f));
        EXPECT_TRUE(near(tracker.arGameObjects[3]->position(), centre + tilt * Vec3{-120, 77, 0} * unit, 0.03f));
        EXPECT_TRUE(near(tracker.arGameObjects[3]->rotation(), tilt, 2));
        EXPECT_TRUE(near(tracker.arGameObjects[3]->local_scale(), {1, 1, 1}, 1e-4f)) << "placed, not stretched";
        EXPECT_TRUE(near(rig->find("Sheet")->position(), centre, 0.03f));
        EXPECT_TRUE(near(rig->find("Sheet")->rotation(), tilt, 2));
        EXPECT_THAT(tracker.get_sorted_ids(), testing::ElementsAre(7, 5, 3, 1));
    }
}

TEST_F(TrackerTest, WithMoreProxiesTheSheetMustBeTheOnlyOne) {
    // A fifth proxy raises the limit, so five markers are no longer too many in themselves.
    tracker.arGameObjects.push_back(engine::create_object("Fifth", rig->find("Proxies")));
    // The 2 lies between 7 and 5, so no four that include it go down clockwise, and 7, 5, 3, 1 is
    // the only sheet.
    look_at({7, 5, 3, 1, 2});
    EXPECT_EQ(texturing.get_detected_markers_quadruple().ToString(), "( 7, 5, 3, 1 )");
    EXPECT_FALSE(texturing.too_many_markers());
    texturing.debug_print_quadruples();
    EXPECT_EQ(logged(" ) wrong | 7( 0 | "), 1);

    look_at({7, 5, 3, 1, 6});
    EXPECT_FALSE(texturing.can_grab()) << "7, 6, 3, 1 is a sheet too";
    EXPECT_TRUE(texturing.too_many_markers());
}

TEST(Quadruples, ComeInOrderAndNeverRepeatAnId) {
    const auto all_of = [](std::vector<int> ids) {
        std::vector<Quadruple> found;
        for (const Quadruple& each : ArUcoWebCamARTexture::Quadruples(ids)) found.push_back(each);
        return found;
    };
    using List = std::vector<Quadruple>;
    // The numbers are indices into the sorted ids, not ids. Five markers give five ways to leave
    // one out.
    EXPECT_EQ(all_of({9, 7, 5, 3, 1}), (List{{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}}));
    // The first two ids are equal, so the three quadruples that hold both 0 and 1 are passed over.
    EXPECT_EQ(all_of({9, 9, 5, 3, 1}), (List{{0, 2, 3, 4}, {1, 2, 3, 4}}));
    EXPECT_EQ(all_of({9, 7, 5}), List{});
}

TEST(Dictionaries, HoldAsManyMarkersAsOpenCvsDo) {
    for (int number = 0; number <= static_cast<int>(ArUcoDictionary::DICT_ARUCO_ORIGINAL); ++number) {
        // OpenCV keeps one row of bytes for each marker, so the rows give the count.
        EXPECT_EQ(marker_count(static_cast<ArUcoDictionary>(number)),
                  cv::aruco::getPredefinedDictionary(number)->bytesList.rows)
            << number;
    }
    EXPECT_EQ(marker_count(static_cast<ArUcoDictionary>(17)), 0);
}

TEST_F(TrackerTest, AGrabIsLiveAndAPauseKeepsEverything) {
    step();
    const engine::Image blank = tracker.unproject->crt_plane->to_image();
    EXPECT_EQ(std::ranges::count(blank.pixels, engine::Rgba8{255, 255, 255, 255}), std::ssize(blank.pixels))
        << "white until the first grab";
    EXPECT_FALSE(texturing.has_changed_since_last_grab());
    EXPECT_FALSE(texturing.printed_overlay->enabled());
    // Four markers, but in ascending order, so there is no sheet to grab and the default texture
    // stays.
    look_at({1, 3, 5, 7});
    EXPECT_FALSE(texturing.do_grab());
    EXPECT_EQ(texturing.get_grabbed_texture(), texturing.default_texture);

    look_at({7, 5, 3, 1});
    texturing.webcam_paused(true);
    // The camera now shows an empty page, but the paused tracker must keep the sheet it saw last.
    look_at({});
    EXPECT_FALSE(tracker.has_changed());
    ASSERT_TRUE(texturing.has_changed_since_last_grab());
    // The grab works from the kept sheet, and only a grab that succeeds clears the change.
    EXPECT_TRUE(texturing.do_grab());
    EXPECT_FALSE(texturing.has_changed_since_last_grab());
    EXPECT_EQ(texturing.get_grabbed_texture(), tracker.unproject->crt_plane);

    texturing.webcam_paused(false);
    step();
    EXPECT_TRUE(texturing.no_markers());
}

TEST_F(TrackerTest, AnOverlayGivenBeforeTheStartIsShownFromTheStart) {
    texturing.overlay_printed_texture = texturing.default_texture;
    step();
    EXPECT_TRUE(texturing.printed_overlay->enabled());
    EXPECT_EQ(texturing.printed_overlay->material()->main_texture(), texturing.default_texture);
}

TEST_F(TrackerTest, TheCamerasFollowTheFrameAndItsCalibration) {
    look_at({});
    // The field of view is vertical: 2 * atan(360 / 1280) = 31.42 degrees, from half the frame's
    // height and the assumed focal length.
    EXPECT_NEAR(tracker.arCamera->field_of_view, 31.42, 0.01);
    EXPECT_EQ(tracker.arCamera->near, 0.01f) << "a sheet held close to the lens keeps its model";

    tracker.arUcoCameraCalibration->image_count = 1;
    // The centre is far from the middle of the frame, yet the angle expected below depends only on
    // the focal length and the height: 2 * atan(300 / 500) = 61.93 degrees.
    tracker.arUcoCameraCalibration->camera_matrix = {500, 0, 900, 0, 500, 100, 0, 0, 1};
    support::show_to_camera(support::photograph(support::page_with_markers({}), {}, {1800, 600}));
    step();
    EXPECT_NEAR(tracker.arCamera->field_of_view, 61.93, 0.01);
    // Half of the frame's 600 rows.
    EXPECT_FLOAT_EQ(tracker.webcam_camera->orthographic_size, 300);
    // The width decides here: half of 1800 is 900, and 900 * 9 / 16 = 506.25.
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographic_size, 506.25f) << "all of a wide image shows";
}

TEST_F(TrackerTest, TheDeadBandHoldsSmallMovements) {
    step();
    tracker.enableLowPassFilter = true;
    const engine::Object& proxy = *tracker.arGameObjects[0];
    // Takes a pose as OpenCV gives it, with y down, so 0.2 comes out as -0.2 and a marker turned
    // by 180 degrees about x comes out unrotated.
    const auto place = [&](float x, float degrees) {
        tracker.UpdateARObjectTransform({engine::radians(degrees), 0, 0}, {x, 0.2f, 1}, 0);
    };
    place(0, 180);
    place(0.004f, 181.5f);
    // Moved by 0.004 and turned by 1.5 degrees, the proxy must stay exactly where it was.
    EXPECT_EQ(proxy.position(), (Vec3{0, -0.2f, 1}));
    EXPECT_TRUE(near(proxy.rotation(), {}));
    // The distance is measured from the pose that is held, not from the last one asked for: 0.006
    // is only 0.002 beyond the previous call, yet the proxy moves.
    place(0.006f, 183);
    EXPECT_EQ(proxy.position(), (Vec3{0.006f, -0.2f, 1}));
    EXPECT_NEAR(angle_between(proxy.rotation(), {}), 3, 0.1);

    // A first pose is never held, however it is turned.
    const Vec3 turns[] = {
        {engine::radians(181.0f), 0, 0}, {0, engine::radians(181.0f), 0}, {0, 0, engine::radians(181.0f)}};
    // These three proxies have had no pose yet, so the filter must let each through, even when it
    // is nearly a half turn.
    for (int k = 1; k <= 3; ++k) tracker.UpdateARObjectTransform(turns[k - 1], {0, 0.2f, 1}, k);
    tracker.enableLowPassFilter = false;
    for (int k = 1; k <= 3; ++k) {
        // With the filter off, the first proxy takes each turn as it is and serves as the measure
        // for the others.
        tracker.UpdateARObjectTransform(turns[k - 1], {0, 0.2f, 1}, 0);
        EXPECT_LT(angle_between(tracker.arGameObjects[k]->rotation(), proxy.rotation()), 0.01f) << k;
    }
}

TEST_F(TrackerTest, TheFrontCameraRunsAt15AndTheRearGetsItsRateBack) {
    look_at({7, 5, 3, 1});
    // A reference, so the checks below see the request as each click changes it.
    const engine::CameraRequest& request = tracker.object().get<engine::CameraSource>()->request;
    const auto& picture = *tracker.object().get<engine::Renderer>()->material();
    ASSERT_NE(picture.main_texture(), nullptr);
    tracker.OnChangeCameraButtonClick();
    // Checked without a step, so the picture must be cleared by the click itself and not by the
    // next frame.
    EXPECT_EQ(picture.main_texture(), nullptr) << "the other camera's last frame stays on the screen";
    EXPECT_EQ(std::pair(request.front_facing, request.fps), std::pair(true, 15.0f));
    tracker.OnChangeCameraButtonClick();
    EXPECT_EQ(std::pair(request.front_facing, request.fps), std::pair(false, 30.0f));

    // The page is drawn with dictionary 0, so a tracker that looks for 7X7 markers finds none on
    // it.
    tracker.OnDictionaryIdDropdownValueChanged(static_cast<int>(ArUcoDictionary::DICT_7X7_50));
    step();
    EXPECT_TRUE(tracker.no_markers());
}

}  // namespace
}  // namespace ar
