/*
 * Drives three developer scenes through their fields and controls and checks what comes out. The
 * marker generator is judged by reading its saved picture back and running OpenCV's detector on
 * it. The tracking bench is shown synthetic photographs through a fake camera, and is judged by
 * where its proxies lie and which colours appear in its picture. The drag scene gets pointer
 * events and is judged by its rotation. Each fixture loads its scene in the constructor, and the
 * settings a test makes before the first step are there when the view starts.
 */
#include <gmock/gmock.h>

#include "ar_texturing/developer/aruco_create_marker.h"
#include "ar_texturing/developer/aruco_web_cam_texture.h"
#include "ar_texturing/developer/boards.h"
#include "ar_texturing/object_drag_rotate.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "tests/ar_texturing/photographs.h"
#include "tests/support/world_test.h"

namespace ar {
namespace {

using support::logged;
using testing::EndsWith;

template <class T>
class SceneTest : public support::WorldTest {
protected:
    // Loading does not step the world. That is left to the derived fixtures, so that they or their
    // tests can still change the view's fields first.
    explicit SceneTest(const char* scene) {
        engine::load_scene(scene);
        view = engine::find_component<T>();
    }

    engine::Ref<T> view;
};

class GeneratorTest : public SceneTest<ArUcoCreateMarker> {
protected:
    // The size is set before the first step, and comes back as the 400 in the names of the saved
    // files.
    GeneratorTest() : SceneTest("CreateMarker") {
        view->markerSize = 400;
        step();
    }

    std::vector<int> ids_in_saved_file() { return markers_in_saved_file().second; }

    // Saves the current picture, reads it from the path that the view then shows, and returns the
    // corners and ids in the order the detector found them, which need not be the order of the
    // ids. If the save failed, value() throws and the test fails there.
    std::pair<std::vector<std::vector<cv::Point2f>>, std::vector<int>> markers_in_saved_file() {
        view->SaveMarkerImg();
        engine::Image image = engine::Image::read(view->savePathInputField->text()).value();
        // OpenCV takes the first row for the top. Without the flip the markers would be mirror
        // images, which the detector does not recognise.
        image.flip_rows();
        cv::Mat grey;
        cv::cvtColor(cv::Mat(image.height, image.width, CV_8UC4, image.pixels.data()), grey, cv::COLOR_RGBA2GRAY);
        // The detector finds a marker by the edge between its black border and something lighter,
        // so a marker that reaches the edge of the picture needs this white margin.
        cv::copyMakeBorder(grey, grey, 50, 50, 50, 50, cv::BORDER_CONSTANT, 255);
        std::vector<std::vector<cv::Point2f>> corners;
        std::vector<int> ids;
        cv::aruco::detectMarkers(grey, cv::aruco::getPredefinedDictionary(int(view->dictionaryId)), corners, ids);
        return {corners, ids};
    }

    const std::string folder = data.path() + "/ArUcoCreateMarkerExample";
};

TEST_F(GeneratorTest, SavesWhatItsControlsChoose) {
    EXPECT_EQ(ids_in_saved_file(), std::vector{0}) << "at first";
    view->markerIdInputField->set_text("-4a2 09");
    EXPECT_EQ(view->markerIdInputField->text(), "-4209") << "the field keeps only a sign and digits";
    // The slider's limit does not follow the chosen dictionary: d10 has only the ids 0 to 249, yet
    // the slider stops at 1023.
    view->markerIdSlider->set_value(5000);
    EXPECT_EQ(view->markerId, 1023) << "the last marker of the largest dictionary";
    EXPECT_EQ(view->markerIdInputField->text(), "1023");
    // Spaces around a number are accepted, but "2x" below is not a number and leaves the 23 before
    // it in place.
    view->OnMarkerIdTextEditEnd(" 42 ");
    EXPECT_EQ(view->markerId, 42);
    view->OnMarkerIdTextEditEnd("23");
    view->OnMarkerIdTextEditEnd("2x");
    EXPECT_EQ(view->markerIdSlider->value(), 23);
    EXPECT_EQ(ids_in_saved_file(), std::vector{23});
    EXPECT_EQ(view->savePathInputField->text(), folder + "/CanonicalMarker-d10-i23-sp400-bb1.png");

    view->markerTypeDropdown->set_value(1);
    // A grid board has a marker in each cell: 5 x 7 = 35 at first, and 3 x 7 = 21 once X is 3.
    EXPECT_EQ(ids_in_saved_file().size(), 35u);
    EXPECT_THAT(view->savePathInputField->text(), EndsWith("/GridBoard-mx5-my7-d10-os400-bb1.png")) << "at first";
    view->grid_board_dropdownX->set_value(3);
    EXPECT_FALSE(view->markerIdSlider->interactable);
    EXPECT_EQ(ids_in_saved_file().size(), 21u);
    EXPECT_THAT(view->savePathInputField->text(), EndsWith("/GridBoard-mx3-my7-d10-os400-bb1.png"));

    view->grid_board_dropdownY->set_value(4);
    view->markerTypeDropdown->set_value(2);
    const auto [corners, ids] = markers_in_saved_file();
    // On a ChArUco board only every other square holds a marker, so 3 x 4 = 12 squares give 6.
    EXPECT_EQ(ids.size(), 6u);
    // The tracker takes a board's markers to be half as wide as its squares, and those of a row lie two squares apart.
    const auto centre = [&](int id) {
        // The detector's order is arbitrary, so the corners are looked up by the position of their
        // id.
        const auto& square = corners.at(std::ranges::find(ids, id) - ids.begin());
        return (square[0] + square[2]) / 2;
    };
    // A marker is half a square wide and its neighbour in the row is two squares away: 0.5 / 2 =
    // 0.25.
    EXPECT_NEAR(cv::norm(corners[0][0] - corners[0][1]) / cv::norm(centre(1) - centre(2)), 0.25, 0.01);
    EXPECT_THAT(view->savePathInputField->text(), EndsWith("/ChArUcoBoard-mx3-my4-d10-os400-bb1.png"));

    view->markerTypeDropdown->set_value(0);
    EXPECT_TRUE(view->markerIdSlider->interactable);
    EXPECT_TRUE(view->markerIdInputField->interactable);
}

TEST_F(GeneratorTest, TheMarkerFillsMostOfTheView) {
    for (const int side : {400, 150}) {
        view->markerSize = side;
        view->CreateMarker();
        const engine::Object& quad = view->object();
        // The orthographic size is half the height of the view, hence the doubling. The share must
        // be the same for a large and a small marker.
        EXPECT_NEAR(quad.local_scale().y / (2 * engine::Camera::main()->orthographic_size), 0.7f, 0.01f) << side;
        EXPECT_EQ(quad.local_scale().x, quad.local_scale().y);
    }

    // Off the middle by a tenth of its frame, away from the controls: right of them or, upright, below.
    for (const auto& [width, height, offset] :
         {std::tuple{800, 600, engine::Vec3{15, 0, 0}}, {600, 800, {0, -15, 0}}}) {
        engine::Screen::set_size(width, height);
        // At 0.7 of the view, a marker of 105 has a frame of 105 / 0.7 = 150, a tenth of which is
        // the 15 expected.
        view->markerSize = 105;
        view->CreateMarker();
        EXPECT_TRUE(support::near(view->object().local_position(), offset)) << width << "x" << height;
    }
}

TEST_F(GeneratorTest, WhatCannotBeDrawnLeavesThePictureAndItsName) {
    view->OnMarkerIdDropdownValueChanged(7);
    // The dictionary has 250 markers, numbered from 0, so these are the nearest ids outside it on
    // either side.
    for (const int id : {250, -1}) view->OnMarkerIdDropdownValueChanged(id);
    view->grid_board_dropdownX->set_value(1);
    view->markerTypeDropdown->set_value(2);
    view->markerType = ArUcoCreateMarker::MarkerType::GridBoard;
    // With the 7 rows the board starts with, 36 x 7 = 252 markers, two more than the dictionary
    // has. The field is set directly, so nothing is drawn until CreateMarker is called.
    view->gridBoardMarkersX = 36;
    view->CreateMarker();
    EXPECT_EQ(logged("Cannot draw"), 5);
    // Saving now must write the last picture that could be drawn, under its own name, although the
    // fields describe a board that cannot be.
    EXPECT_EQ(ids_in_saved_file(), std::vector{7});
    EXPECT_THAT(view->savePathInputField->text(), EndsWith("-i7-sp400-bb1.png"));
}

TEST_F(GeneratorTest, SavesAWholeDictionaryAndNeverClaimsAFailedWrite) {
    view->dictionaryIdDropdown->set_value(0);
    view->OnMarkerIdTextEditEnd("5");
    view->SaveMarkerImg();
    ASSERT_NE(view->savePathInputField->text(), "");
    // Counted after one good save, so that the failed saves below can be shown to add no further
    // message.
    const int claims = logged("savePath");
    engine::remove_path(folder);
    // A plain file with the folder's name keeps the folder from being made, so every write into it
    // fails.
    ASSERT_TRUE(engine::write_file(folder, "in the way"));
    view->SaveMarkerImg();
    EXPECT_EQ(view->savePathInputField->text(), "") << "the path of the last picture saved is taken back";
    run(view->SaveAllMarkersImgs());
    EXPECT_EQ(view->savePathInputField->text(), "");
    EXPECT_EQ(logged("savePath") + logged("saveDirectoryPath"), claims);

    engine::remove_path(folder);
    run(view->SaveAllMarkersImgs());
    // Dictionary 0 has 50 markers, and each gets a file. The folder was removed just before, so
    // the save has to make it again.
    EXPECT_EQ(engine::list_files(folder).size(), 50u);
    // Going through the dictionary must not leave the view on the last marker it saved.
    EXPECT_EQ(view->markerId, 5);
    EXPECT_EQ(view->savePathInputField->text(), folder);

    // Past the predefined dictionaries there is nothing to save.
    engine::remove_path(folder);
    view->dictionaryId = static_cast<ArUcoDictionary>(17);
    run(view->SaveAllMarkersImgs());
    EXPECT_TRUE(engine::list_files(folder).empty());
}

class BenchTest : public SceneTest<ArUcoWebCamTexture> {
protected:
    // Does not step, so a test can set fields before the view starts. Tests that work the controls
    // step once first.
    BenchTest() : SceneTest("TrackMarkers") {}

    void look_at(cv::Mat page) {
        // photograph() reads three channels per pixel. The conversion allocates a new matrix, so
        // the caller's page stays grey.
        if (page.channels() == 1) cv::cvtColor(page, page, cv::COLOR_GRAY2RGB);
        support::show_to_camera(support::photograph(page, {.tilt = 15}));
        step(3);
    }
};

TEST_F(BenchTest, TheControlsStartAtTheViewsSettings) {
    view->dictionaryId = ArUcoDictionary::DICT_6X6_250;
    view->markerType = ArUcoWebCamTexture::MarkerType::GridBoard;
    view->showRejectedCorners = true;
    view->refineMarkerDetection = false;
    view->enableLowPassFilter = true;
    step();
    EXPECT_EQ(view->dictionaryIdDropdown->value(), cv::aruco::DICT_6X6_250);
    EXPECT_EQ(view->markerTypeDropdown->value(), 1);
    EXPECT_TRUE(view->showRejectedCornersToggle->on());
    EXPECT_FALSE(view->refineMarkerDetectionToggle->on());
    EXPECT_TRUE(view->enableLowPassFilterToggle->on());
    EXPECT_TRUE(view->refineMarkerDetectionToggle->interactable) << "a board can be refined";
}

TEST_F(BenchTest, AnyFourMarkersAreGrabbedUnlessItIsFrozen) {
    const engine::Object& plane = *view->unproject->plane_game_object;
    // Five markers are not four, so nothing is grabbed even before the freeze. The four shown next
    // are ignored because of it.
    look_at(support::page_with_markers({1, 2, 3, 4, 5}));
    view->on_freeze_button();
    EXPECT_EQ(view->freeze_button_text->text(), "Unfreeze");
    look_at(support::page_with_markers({1, 2, 3, 4}));
    EXPECT_EQ(plane.position().z, 0);

    view->on_freeze_button();
    step();
    // The page's middle is 12 mm right, 4 mm up and 470 mm away, and a marker's 36 mm are 0.1
    // units, so 470 mm come to about 1.31.
    EXPECT_TRUE(support::near(plane.position(), engine::Vec3{12, 4, 470} * (0.1f / 36), 0.04f)) << "amid the four";
    EXPECT_THAT(view->debug_text->text(), testing::StartsWith("rvec = ["));
}

TEST_F(BenchTest, WithoutPosesItOnlyOutlinesTheMarkersItFinds) {
    view->applyEstimationPose = false;
    look_at(support::page_with_markers({1, 2, 3, 4}));
    const std::vector<engine::Color> picture =
        view->object().get<engine::Renderer>()->material()->main_texture()->pixels();
    // The photograph is noisy paper and a brownish background, so this many pixels of pure green
    // must have been drawn.
    EXPECT_GT(std::ranges::count(picture, engine::Color{0, 1, 0}), 100);
    EXPECT_EQ(view->arGameObjects[0]->position().z, 0);

    // The shapes that were not markers are outlined in red when asked for.
    const auto red = [&] {
        return std::ranges::count(view->object().get<engine::Renderer>()->material()->main_texture()->pixels(),
                                  engine::Color{1, 0, 0});
    };
    // The red already there is counted first, so that only what the setting adds is judged.
    const auto unasked = red();
    view->showRejectedCorners = true;
    look_at(support::page_with_markers({1, 2, 3, 4}));
    EXPECT_GT(red(), unasked + 100) << unasked;
}

TEST_F(BenchTest, EachKindOfBoardPlacesTheFirstProxy) {
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_6X6_250);
    cv::Mat pages[3];
    boards::grid(5, 7, dictionary)->draw({900, 1100}, pages[0], 60);
    boards::charuco(5, 7, dictionary)->draw({900, 1100}, pages[1], 60);
    // Three squares of 300 pixels and two margins of 60 make this page 1020 pixels wide.
    cv::aruco::drawCharucoDiamond(dictionary, {45, 68, 28, 74}, 300, 180, pages[2], 60);

    // Gives all four proxies a pose, so that the first change of type has something to clear.
    look_at(support::page_with_markers({1, 2, 3, 4}));
    view->dictionaryIdDropdown->set_value(cv::aruco::DICT_6X6_250);
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        view->markerTypeDropdown->set_value(type);
        for (const auto& proxy : view->arGameObjects) EXPECT_EQ(proxy->position(), engine::Vec3{}) << "left over";
        EXPECT_EQ(view->refineMarkerDetectionToggle->interactable, type < 3);
        look_at(pages[type - 1]);
        EXPECT_GT(view->arGameObjects[0]->position().z, 0.5f);
        // A board has one pose as a whole, so only the first proxy moves, however many markers are
        // seen.
        EXPECT_EQ(view->arGameObjects[1]->position().z, 0);
    }
}

TEST_F(BenchTest, OneMarkerOfAGridBoardIsEnoughForAPose) {
    step();
    view->markerTypeDropdown->set_value(1);
    look_at(support::page_with_markers({0}));
    EXPECT_GT(view->arGameObjects[0]->position().z, 0.3f);
}

TEST_F(BenchTest, CornersTooFewForAPoseAreStillMarked) {
    step();
    view->markerTypeDropdown->set_value(2);
    view->chArUcoBoardSquaresX_dropdown->set_value(0);
    view->chArUcoBoardSquaresY_dropdown->set_value(0);
    cv::Mat page;
    // Two by two squares meet in a single inner corner, which is too little for a pose.
    boards::charuco(2, 2, cv::aruco::getPredefinedDictionary(cv::aruco::DICT_4X4_50))->draw({900, 900}, page, 60);
    look_at(page);
    const std::vector<engine::Color> picture =
        view->object().get<engine::Renderer>()->material()->main_texture()->pixels();
    EXPECT_GT(std::ranges::count(picture, engine::Color{0, 0, 1}), 10) << "the board's one corner";
    EXPECT_EQ(view->arGameObjects[0]->position().z, 0);
}

class DragTest : public SceneTest<ObjectDragRotate> {
protected:
    DragTest() : SceneTest("DragRotate") { step(); }

    // Presses, moves and lets go, with a step after each of the first two. The release is only
    // queued: the view sees it at the caller's next step, so settings changed in between apply to
    // what follows the drag.
    void drag(engine::Vec2 by) {
        const engine::Vec2 start{700, 300};
        engine::Input::feed_motion(0, start);
        engine::Input::feed_button(0, engine::PointerButton::left, true);
        step();
        engine::Input::feed_motion(0, start + by);
        step();
        engine::Input::feed_button(0, engine::PointerButton::left, false);
    }
};

TEST_F(DragTest, TurnsAboutTheCamerasAxesAndGlidesOn) {
    using engine::Quat;
    const auto panel = view->object().get<ARShipRotationUISetup>();
    EXPECT_NEAR(panel->drag_rotate_drag_slider->value(), 0.1, 1e-6);
    panel->drag_rotate_inertia_toggle->set_on(false);
    drag({320, 64});
    step(5);
    // 32 pixels turn the object by 9 degrees, so 320 across give 90 and 64 up or down give 18.
    // With inertia off, the five steps after the release add nothing.
    const Quat dragged = Quat::from_euler(18, 0, 0) * Quat::from_euler(0, -90, 0);
    EXPECT_TRUE(support::near(view->object().rotation(), dragged));

    // 9 degrees in the drag, and twice that in the glide: 9 + 4.5 + 2.25 and so on.
    view->object().set_rotation({});
    // The 64 pixels that gave 18 degrees above now have no effect, and only the 32 across count.
    view->freeze_y_axis = true;
    panel->drag_rotate_drag_slider->set_value(0.5f);
    drag({32, 64});
    // Switched on before the release is seen, so the drag itself is the same as without inertia
    // and the glide comes on top: 9 + 18 = 27.
    view->enable_inertia(true);
    step(20);
    EXPECT_TRUE(support::near(view->object().rotation(), Quat::from_euler(0, -27, 0)));
}

TEST_F(DragTest, TurnsAboutTheCameraThatItsTagNamesOrElseTheMainOne) {
    // This camera is disabled, and must be found by its tag all the same.
    const auto side = spawn("{tag: side camera, Camera: {enabled: false}}")->get<engine::Camera>();
    const auto tagged = spawn("{ObjectDragRotate: {cameraTag: side camera}}")->get<ObjectDragRotate>();
    const auto unknown = spawn("{ObjectDragRotate: {cameraTag: nobody}}")->get<ObjectDragRotate>();
    step();
    EXPECT_EQ(&*tagged->objCamera, &*side);
    EXPECT_EQ(&*unknown->objCamera, &*engine::Camera::main());
    EXPECT_EQ(&*view->objCamera, &*engine::Camera::main());
}

}  // namespace
}  // namespace ar
