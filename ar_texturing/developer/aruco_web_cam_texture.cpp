/*
 * Tracks markers, a board or diamonds in the camera's picture, draws what it finds and places
 * objects by it. For a new frame update() runs the detection, the optional second look, one
 * tracker chosen by markerType, the four-marker grab and at last the display. The steps share
 * vision_, with the frame, the corners and the poses, and targets_, with the boards and what was
 * found on them. The grid and ChArUco trackers need the boards that on_camera_initialised()
 * builds.
 */
#include "ar_texturing/developer/aruco_web_cam_texture.h"

#include "ar_texturing/developer/boards.h"
#include "ar_texturing/tracking/vision.h"
#include "engine/scene/describe.h"

namespace ar {

namespace aruco = cv::aruco;

namespace {

// The grid board keeps this size, the one the generator starts with, and has 5 x 7 = 35 markers;
// the dropdowns resize the ChArUco board alone.
constexpr int grid_across = 5, grid_down = 7;
constexpr int charuco_min_markers = 2;
constexpr float diamond_square_length = 0.1f, diamond_marker_length = 0.06f;
const cv::Scalar green(0, 255, 0), blue(0, 0, 255);

}  // namespace

// Defined here so that the header can do without OpenCV's board types. The boards live on from
// frame to frame, while the vectors carry the findings of one.
struct ArUcoWebCamTexture::Targets {
    cv::Ptr<aruco::GridBoard> gridBoard;
    cv::Ptr<aruco::CharucoBoard> charucoBoard;
    std::vector<int> recoveredIdxs, charucoIds;
    std::vector<cv::Point2f> charucoCorners;
    Corners diamondCorners;
    std::vector<cv::Vec4i> diamondIds{{45, 68, 28, 74}};
};

ArUcoWebCamTexture::ArUcoWebCamTexture() : targets_(std::make_unique<Targets>()) {
    dictionaryId = ArUcoDictionary::DICT_6X6_250;
}

ArUcoWebCamTexture::~ArUcoWebCamTexture() = default;

void ArUcoWebCamTexture::describe(engine::Describe<ArUcoWebCamTexture>& type) {
    using Self = ArUcoWebCamTexture;
    type.extends<MarkerView>();
    type.field("markerType", &Self::markerType);
    type.field("markerTypeDropdown", &Self::markerTypeDropdown);
    type.field("dictionaryIdDropdown", &Self::dictionaryIdDropdown);
    type.field("showRejectedCornersToggle", &Self::showRejectedCornersToggle);
    type.field("refineMarkerDetectionToggle", &Self::refineMarkerDetectionToggle);
    type.field("enableLowPassFilterToggle", &Self::enableLowPassFilterToggle);
    type.field("refineMarkerDetection", &Self::refineMarkerDetection);
    type.field("arGameObject", &Self::arGameObject);
    type.field("shouldMoveARCamera", &Self::shouldMoveARCamera);
    type.field("freeze_button_text", &Self::freeze_button_text);
    type.field("chArUcoBoardSquaresX_dropdown", &Self::chArUcoBoardSquaresX_dropdown);
    type.field("chArUcoBoardSquaresY_dropdown", &Self::chArUcoBoardSquaresY_dropdown);
    type.method("OnMarkerTypeDropdownValueChanged", &Self::OnMarkerTypeDropdownValueChanged);
    type.method("OnShowRejectedCornersToggleValueChanged", &Self::OnShowRejectedCornersToggleValueChanged);
    type.method("OnRefineMarkerDetectionToggleValueChanged", &Self::OnRefineMarkerDetectionToggleValueChanged);
    type.method("OnEnableLowPassFilterToggleValueChanged", &Self::OnEnableLowPassFilterToggleValueChanged);
    type.method("on_freeze_button", &Self::on_freeze_button);
    type.method("on_dropdown_gridboardmarkers_X", &Self::on_dropdown_gridboardmarkers_X);
    type.method("on_dropdown_gridboardmarkers_Y", &Self::on_dropdown_gridboardmarkers_Y);
}
ENGINE_TYPE(ArUcoWebCamTexture);

void ArUcoWebCamTexture::on_start() {
    markerTypeDropdown->set_value(static_cast<int>(markerType));
    dictionaryIdDropdown->set_value(static_cast<int>(dictionaryId));
    showRejectedCornersToggle->set_on(showRejectedCorners);
    refineMarkerDetectionToggle->set_on(refineMarkerDetection);
    refineMarkerDetectionToggle->interactable = tracks_a_board();
    enableLowPassFilterToggle->set_on(enableLowPassFilter);
    MarkerView::on_start();
}

void ArUcoWebCamTexture::on_camera_initialised() {
    MarkerView::on_camera_initialised();
    *targets_ = {.gridBoard = boards::grid(grid_across, grid_down, vision_->dictionary)};
    // The assignment above replaces the whole of Targets and leaves charucoBoard null, so this has
    // to follow it.
    create_charuco();
}

void ArUcoWebCamTexture::create_charuco() {
    targets_->charucoBoard = boards::charuco(chArUcoBoardSquaresX, chArUcoBoardSquaresY, predefined(dictionaryId));
}

void ArUcoWebCamTexture::update() {
    if (!is_initialized()) return engine::log_info("not initialized");
    if (!has_new_frame() || !detect_markers()) return;
    // This can add ids and corners to vision_, so it goes before the trackers and the count of
    // four.
    if (refineMarkerDetection && tracks_a_board()) refine();

    if (!vision_->ids.empty()) {
        switch (markerType) {
        case MarkerType::CanonicalMarker: track_markers(); break;
        case MarkerType::GridBoard: track_grid(); break;
        case MarkerType::ChArUcoBoard: track_charuco(); break;
        case MarkerType::ChArUcoDiamondMarker: track_diamonds(); break;
        }
    }
    // A diamond is itself made of four markers, and is left out. on_freeze_button() switches this
    // step off without stopping the tracking above.
    if (markerType != MarkerType::ChArUcoDiamondMarker && realtime_unproject && vision_->ids.size() == 4) {
        grab_between(std::array{0, 1, 2, 3});
    }
    show_image();
}

// Compares rejected candidates with the places where the board's missing markers should be, and
// moves the matches into corners and ids. update() calls it for the two board types alone, so what
// is not the grid is ChArUco.
void ArUcoWebCamTexture::refine() {
    constexpr float min_repeat_distance = 10, error_correction_rate = 3;
    Vision& seen = *vision_;
    // The pointer shares ownership, so the dictionary assigned below also changes the board that
    // targets_ holds.
    cv::Ptr<aruco::Board> board = targets_->charucoBoard;
    if (markerType == MarkerType::GridBoard) board = targets_->gridBoard;
    // The dictionary may have changed since the board was made.
    board->dictionary = seen.dictionary;
    // A board id beyond the dictionary has no pattern to compare with: 11 x 11 squares carry 60
    // markers, too many for a dictionary of 50.
    if (std::ssize(board->ids) > marker_count(dictionaryId)) return;
    aruco::refineDetectedMarkers(seen.rgbMat, board, seen.corners, seen.ids, seen.rejectedCorners, seen.camMatrix,
                                 seen.distCoeffs, min_repeat_distance, error_correction_rate, true,
                                 targets_->recoveredIdxs, seen.detectorParams);
}

void ArUcoWebCamTexture::draw_markers() {
    aruco::drawDetectedMarkers(vision_->rgbMat, vision_->corners, vision_->ids, green);
}

void ArUcoWebCamTexture::track_markers() {
    draw_markers();
    if (!applyEstimationPose) return;
    Vision& seen = *vision_;
    seen.estimate_poses(seen.corners, markerLength);

    std::array<int, 4> work, indexes, sorted;
    // Every marker is drawn, but four at most place an object: of six detected, the first four go
    // on. indexes[k] leads from rank k back to the place in detection order that rvecs and tvecs
    // use.
    const std::span ids = std::span(seen.ids).first(std::min(seen.ids.size(), work.size()));
    sort_ids(ids, work, indexes, sorted);
    for (int k = 0; k < std::ssize(ids); ++k) {
        const cv::Vec3d &rvec = seen.rvecs[indexes[k]], &tvec = seen.tvecs[indexes[k]];
        debug_text->set_text(pose_text(rvec, tvec));
        seen.draw_axes(rvec, tvec, markerLength * 0.5f);
        UpdateARObjectTransform(to_vec3(rvec), to_vec3(tvec), k);
    }
}

void ArUcoWebCamTexture::track_grid() {
    draw_markers();
    if (!applyEstimationPose) return;
    Vision& seen = *vision_;
    cv::Vec3d rvec, tvec;
    // The whole board gives one pose, hence slot 0 below. The result is the number of markers
    // used; at 0, rvec and tvec hold no pose.
    const int used = aruco::estimatePoseBoard(seen.corners, seen.ids, targets_->gridBoard, seen.camMatrix,
                                              seen.distCoeffs, rvec, tvec);
    if (used < 1) return;
    seen.draw_axes(rvec, tvec, markerLength * 0.5f);
    UpdateARObjectTransform(to_vec3(rvec), to_vec3(tvec), 0);
}

void ArUcoWebCamTexture::track_charuco() {
    Vision& seen = *vision_;
    Targets& found = *targets_;
    const int corner_count =
        aruco::interpolateCornersCharuco(seen.corners, seen.ids, seen.rgbMat, found.charucoBoard, found.charucoCorners,
                                         found.charucoIds, seen.camMatrix, seen.distCoeffs, charuco_min_markers);
    // Has to come after the interpolation, which refines corners on the pixels of rgbMat; lines
    // drawn earlier would disturb it.
    draw_markers();
    if (corner_count < 1) return;
    aruco::drawDetectedCornersCharuco(seen.rgbMat, found.charucoCorners, found.charucoIds, blue);

    cv::Vec3d rvec, tvec;
    // One corner is enough to draw, but OpenCV needs at least four for a pose and returns false
    // below that.
    if (!applyEstimationPose ||
        !aruco::estimatePoseCharucoBoard(found.charucoCorners, found.charucoIds, found.charucoBoard, seen.camMatrix,
                                         seen.distCoeffs, rvec, tvec)) {
        return;
    }
    seen.draw_axes(rvec, tvec, markerLength * 0.5f);
    UpdateARObjectTransform(to_vec3(rvec), to_vec3(tvec), 0);
}

void ArUcoWebCamTexture::track_diamonds() {
    Vision& seen = *vision_;
    Targets& found = *targets_;
    // OpenCV leaves its outputs alone when it finds nothing.
    found.diamondCorners.clear();
    found.diamondIds.clear();
    aruco::detectCharucoDiamond(seen.rgbMat, seen.corners, seen.ids, diamond_square_length / diamond_marker_length,
                                found.diamondCorners, found.diamondIds, seen.camMatrix, seen.distCoeffs,
                                seen.dictionary);
    draw_markers();
    // Also guards the calls of front() at the end, which need at least one pose.
    if (found.diamondCorners.empty()) return;
    aruco::drawDetectedDiamonds(seen.rgbMat, found.diamondCorners, found.diamondIds, blue);
    if (!applyEstimationPose) return;

    // Each diamond is treated as one large marker 0.1 wide. All of them get axes, but the first
    // alone places an object.
    seen.estimate_poses(found.diamondCorners, diamond_square_length);
    for (std::size_t i = 0; i < seen.rvecs.size(); ++i) {
        seen.draw_axes(seen.rvecs[i], seen.tvecs[i], diamond_square_length * 0.5f);
    }
    UpdateARObjectTransform(to_vec3(seen.rvecs.front()), to_vec3(seen.tvecs.front()), 0);
}

void ArUcoWebCamTexture::UpdateARObjectTransform(engine::Vec3 rvec, engine::Vec3 tvec) {
    const engine::Mat4 pose = pose_matrix(rvec, tvec, oldPoseData);
    // The object belongs at camera * pose. Moving the camera instead means solving that for the
    // camera, which gives object * inverse(pose), so the object takes the same place in the view
    // either way.
    if (shouldMoveARCamera) {
        set_local_pose(arCamera->object(), arGameObject->local_to_world() * inverse(pose));
    } else {
        set_local_pose(*arGameObject, arCamera->object().local_to_world() * pose);
    }
}

void ArUcoWebCamTexture::OnMarkerTypeDropdownValueChanged(int result) {
    if (result == static_cast<int>(markerType)) return;
    markerType = static_cast<MarkerType>(result);
    refineMarkerDetectionToggle->interactable = tracks_a_board();
    start_over();
}

void ArUcoWebCamTexture::on_freeze_button() {
    realtime_unproject = !realtime_unproject;
    freeze_button_text->set_text(realtime_unproject ? "Freeze" : "Unfreeze");
}

void ArUcoWebCamTexture::choose_squares(const engine::ui::Dropdown& dropdown, int index, int& squares) {
    // An option without a number falls back to the present size, so nothing is rebuilt. Going from
    // 5 to "Across:6", exchange returns 5 and a new board is made.
    const int chosen = boards::size_in_option(dropdown, index).value_or(squares);
    if (std::exchange(squares, chosen) != chosen) create_charuco();
}

void ArUcoWebCamTexture::on_dropdown_gridboardmarkers_X(int index) {
    choose_squares(*chArUcoBoardSquaresX_dropdown, index, chArUcoBoardSquaresX);
}

void ArUcoWebCamTexture::on_dropdown_gridboardmarkers_Y(int index) {
    choose_squares(*chArUcoBoardSquaresY_dropdown, index, chArUcoBoardSquaresY);
}

}  // namespace ar
