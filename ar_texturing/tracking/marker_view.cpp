/*
 * Connects a camera source to the scene: it sizes the quads, render targets and virtual cameras to
 * the frame, and turns OpenCV poses into proxy transforms. Opening the camera builds the texture
 * first, then vision_, then the targets and the lens, as each step uses earlier ones. After that a
 * derived class drives each frame, calling detect_markers, UpdateARObjectTransform and show_image
 * in that order. Closing the camera drops vision_ and the texture, while the initialized flag
 * stays set, so code that uses vision_ has to allow for null.
 */
#include "ar_texturing/tracking/marker_view.h"

#include <opencv2/calib3d.hpp>

#include "ar_texturing/tracking/vision.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace ar {

using engine::log_info;
using engine::Mat4;
using engine::Quat;
using engine::Screen;
using engine::Vec3;

namespace {

/// By how much the field of view of a centred lens exceeds that of one whose principal point is at `centre`.
double off_centre_scale(float side, float focal_length, float centre) {
    // With side 2, focal length 1 and centre 0.5, the centred lens sees 90 degrees and the other
    // 26.6 + 56.3 = 82.9, so the result is about 1.09. A centre of 1 gives exactly 1.
    return 2.0 * std::atan(side / (2 * focal_length)) /
           (std::atan2(centre, focal_length) + std::atan2(side - centre, focal_length));
}

const char* orientation() { return Screen::aspect() < 1 ? "Portrait" : "Landscape"; }

}  // namespace

float size_to_show(float width, float height) {
    // The side with the smaller scale fills the screen first. A 640 x 480 image on a 1080 x 1920
    // screen has 1.69 against 4, so the width decides: 640 / 0.5625 / 2 is about 569, at which the
    // view is just 640 wide.
    const bool limited_by_width = Screen::size().x / width < Screen::size().y / height;
    return (limited_by_width ? width / Screen::aspect() : height) / 2;
}

MarkerView::MarkerView() = default;
// Defined here, where Vision is a complete type; the unique_ptr to it could not be destroyed from
// the header, which only declares it.
MarkerView::~MarkerView() = default;

void MarkerView::describe(engine::Describe<MarkerView>& type) {
    using Self = MarkerView;
    type.field("dictionaryId", &Self::dictionaryId);
    type.field("markerLength", &Self::markerLength);
    type.field("arGameObjects", &Self::arGameObjects);
    type.field("arCamera", &Self::arCamera);
    type.field("webcam_camera", &Self::webcam_camera);
    type.field("quad_ar_camera", &Self::quad_ar_camera);
    type.field("unproject", &Self::unproject);
    type.field("realtime_unproject", &Self::realtime_unproject);
    type.field("applyEstimationPose", &Self::applyEstimationPose);
    type.field("enableLowPassFilter", &Self::enableLowPassFilter);
    type.field("positionLowPass", &Self::positionLowPass);
    type.field("rotationLowPass", &Self::rotationLowPass);
    type.field("showRejectedCorners", &Self::showRejectedCorners);
    type.field("debug_text", &Self::debug_text);
    type.field("arUcoCameraCalibration", &Self::arUcoCameraCalibration);
    type.property("is_initialized", &Self::is_initialized);
    type.method("OnPlayButtonClick", &Self::OnPlayButtonClick);
    type.method("OnPauseButtonClick", &Self::OnPauseButtonClick);
    type.method("OnStopButtonClick", &Self::OnStopButtonClick);
    type.method("OnChangeCameraButtonClick", &Self::OnChangeCameraButtonClick);
    type.method("OnDictionaryIdDropdownValueChanged", &Self::OnDictionaryIdDropdownValueChanged);
    type.method("OnBackButtonClick", &Self::OnBackButtonClick);
}

void MarkerView::on_start() {
    // The image quad takes the frame's size when the camera opens; until then there is no picture to show.
    object().set_local_scale({});
    source_ = object().get<engine::CameraSource>();
    // The handlers are attached before initialise() is called, so that nothing it reports is
    // missed.
    source_->on_initialised.add(*this, &MarkerView::on_camera_initialised);
    source_->on_disposed.add(*this, &MarkerView::on_camera_disposed);
    source_->on_error.add(*this, [](engine::CameraError error) {
        engine::log_warning("Camera error: {}", engine::encode(error).as_text());
    });

    // Saved before the next line can replace it with the front camera's rate, so that switching to
    // the rear camera later can restore it.
    rearCameraRequestedFPS = source_->request.fps;
    if (source_->request.front_facing) source_->request.fps = front_camera_fps;
    source_->initialise();
    // One entry for each proxy. UpdateARObjectTransform looks them up with at(), so a proxy added
    // after this point would make it throw.
    oldPoseDatas.assign(arGameObjects.size(), {});
    ARMs.assign(arGameObjects.size(), {});
}

void MarkerView::on_destroy() {
    if (source_) source_->dispose();
}

void MarkerView::on_camera_initialised() {
    const engine::CameraFrame& frame = *source_->frame();
    log_info("Camera {}: {} x {}, requested fps {}, rotation {}, not mirrored, front facing {}", source_->device_name(),
             frame.width, frame.height, source_->request.fps, source_->rotate_90 ? 90 : 0,
             source_->request.front_facing);

    texture = rgb_texture(frame.width, frame.height);
    object().get<engine::Renderer>()->material()->set_main_texture(texture);
    // One scene unit for each pixel. A 640 x 480 frame makes a quad of that size, which
    // webcam_camera, with a half height of 240, films from edge to edge.
    const Vec3 size{texture->size().x, texture->size().y, 1};
    object().set_local_scale(size);
    quad_ar_camera->set_local_scale(size);
    log_info("Screen: {} x {}, {}", Screen::width(), Screen::height(), orientation());

    vision_ = std::make_unique<Vision>();
    // OpenCV takes the rows first, so the height comes before the width.
    vision_->rgbMat.create(frame.height, frame.width, CV_8UC3);
    vision_->dictionary = predefined(dictionaryId);
    make_targets();
    get_camera_values();
    // Set last, because the tracker's update() does nothing until then and afterwards relies on
    // all that is built above.
    initialized = true;
}

void MarkerView::on_camera_disposed() {
    log_info("Camera disposed");
    vision_.reset();
    texture.reset();
    object().get<engine::Renderer>()->material()->set_main_texture(nullptr);
}

void MarkerView::make_targets() {
    for (const auto& camera : {webcam_camera, arCamera}) {
        camera->target = std::make_shared<engine::RenderTexture>(texture->width(), texture->height());
    }
    // The targets are new objects each time the camera opens, so whoever reads them must be given
    // the new ones.
    unproject->texture_webcam_camera = webcam_camera->target;
    if (const auto renderer = quad_ar_camera->get<engine::Renderer>()) {
        renderer->material()->set_main_texture(arCamera->target);
    }
}

void MarkerView::choose_camera_matrix() {
    if (arUcoCameraCalibration->image_count > 0) {
        // The flag makes OpenCV copy the numbers. Without it the matrix would point into a
        // temporary that is gone after this statement.
        vision_->camMatrix = cv::Mat(cv::Matx33d(arUcoCameraCalibration->camera_matrix.data()), true);
        vision_->distCoeffs = cv::Mat(arUcoCameraCalibration->distortion, true);
        log_info("camMatrix {}", dump(vision_->camMatrix));
        log_info("distCoeffs {}", dump(vision_->distCoeffs));
        return;
    }
    // Stands in for a calibration: the longer side as focal length, and the principal point in the
    // middle. A 640 x 480 frame gets 640 and (320, 240), which is a vertical field of view of
    // about 41 degrees.
    const double width = texture->width(), height = texture->height(), focal_length = std::max(width, height);
    vision_->camMatrix = cv::Mat(cv::Matx33d(focal_length, 0, width / 2, 0, focal_length, height / 2, 0, 0, 1), true);
    vision_->distCoeffs = cv::Mat::zeros(4, 1, CV_64F);
    log_info("Created a dummy CameraParameters.");
}

void MarkerView::get_camera_values() {
    const auto [width, height] = texture->size();
    webcam_camera->orthographic_size = height / 2;
    if (const auto main = engine::Camera::main()) main->orthographic_size = size_to_show(width, height);
    choose_camera_matrix();

    double fovx = 0, fovy = 0, focal_length = 0, aspect_ratio = 0;
    cv::Point2d principal_point;
    // The angles depend only on the matrix and the image size, so the apertures can be zero. Only
    // fovy goes on to affect the scene; the other results are logged.
    cv::calibrationMatrixValues(vision_->camMatrix, {texture->width(), texture->height()}, 0, 0, fovx, fovy,
                                focal_length, principal_point, aspect_ratio);
    const cv::Matx33f lens = vision_->camMatrix;
    const double fovXScale = off_centre_scale(width, lens(0, 0), lens(0, 2));
    const double fovYScale = off_centre_scale(height, lens(1, 1), lens(1, 2));
    log_info(
        "imageSize {} x {}, apertures 0 x 0, fovx {:.2f}, fovy {:.2f}, focalLength {}, principalPoint ({}, {}), "
        "aspectratio {}, widthScale {}, heightScale {}, fovXScale {:.4f}, fovYScale {:.4f}",
        width, height, fovx, fovy, focal_length, principal_point.x, principal_point.y, aspect_ratio,
        Screen::size().x / width, Screen::size().y / height, fovXScale, fovYScale);

    // The camera is given just an angle, which describes a view centred on its axis. The scale
    // widens fovy to that of a centred lens with the same focal length, and is 1 when the
    // principal point is in the middle.
    arCamera->field_of_view = static_cast<float>(fovy * fovYScale);
    arCamera->near = 0.01f;
}

bool MarkerView::detect_markers() {
    const engine::CameraFrame* frame = source_->frame();
    if (!frame || !vision_) {
        engine::log_error("rgbaMat == null");
        return false;
    }
    vision_->detect(*frame);
    return true;
}

void MarkerView::show_image() {
    if (showRejectedCorners && !vision_->rejectedCorners.empty()) {
        cv::aruco::drawDetectedMarkers(vision_->rgbMat, vision_->rejectedCorners, cv::noArray(), {255, 0, 0});
    }
    // The copy comes after the drawing, or the outlines would not reach the screen.
    copy_to_texture(vision_->rgbMat, *texture);
}

void MarkerView::sort_ids(std::span<const int> ids, std::span<int> work, std::span<int> indexes,
                          std::span<int> sorted) {
    work = work.first(ids.size());
    std::ranges::copy(ids, work.begin());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Picks the largest remaining id each time; among equals max_element returns the first.
        // {7, 23, 7} gives sorted {23, 7, 7} and indexes {1, 0, 2}.
        const auto largest = std::ranges::max_element(work);
        indexes[i] = static_cast<int>(largest - work.begin());
        // The -1 marks an id as taken, so ids must not be negative. `work` is overwritten, while
        // `ids` keeps its order.
        sorted[i] = std::exchange(*largest, -1);
    }
}

Mat4 MarkerView::pose_matrix(Vec3 rvec, Vec3 tvec, PoseData& old) const {
    // A Rodrigues vector's direction is the axis and its length the angle in radians.
    PoseData pose{tvec, Quat::from_angle_axis(engine::degrees(length(rvec)), normalized(rvec))};
    if (enableLowPassFilter) {
        // Position and rotation are held separately, each against the last pose let through and
        // not the last one measured. With a limit of 0.005, a shift of 0.003 is ignored, but a
        // further 0.003 the same way makes 0.006 and moves the proxy.
        if (length_squared(pose.pos - old.pos) < positionLowPass * positionLowPass) pose.pos = old.pos;
        if (angle_between(pose.rot, old.rot) < rotationLowPass) pose.rot = old.rot;
    }
    old = pose;

    // Flipping y leads from OpenCV's camera to ours; flipping z makes the marker's z point into the paper.
    const auto mirror = [](Vec3 signs) { return Mat4::from_pose({}, {}, signs); };
    // A tvec of (0.1, 0.2, 1) ends up at (0.1, -0.2, 1). The two mirrorings cancel in the
    // determinant, so the result is still a pure rotation with a shift; a single one would leave a
    // matrix that no rotation can express.
    return mirror({1, -1, 1}) * Mat4::from_pose(pose.pos, pose.rot) * mirror({1, 1, -1});
}

// Splits the matrix into position, rotation and scale, which works only without shear or
// mirroring: lengths are never negative, and the rotation comes from forward and up alone.
void MarkerView::set_local_pose(engine::Object& object, const Mat4& matrix) {
    const auto& [right, up, forward, position] = matrix.columns;
    object.set_local_position(position.xyz());
    object.set_local_rotation(Quat::look_rotation(forward.xyz(), up.xyz()));
    object.set_local_scale({length(right), length(up), length(forward)});
}

void MarkerView::UpdateARObjectTransform(Vec3 rvec, Vec3 tvec, int object_index) {
    Mat4& matrix = ARMs.at(object_index);
    // This is a pose in the world, yet it is set as the proxy's local one. The two agree only
    // while the proxies' parent stands unturned and unscaled at the origin.
    matrix = arCamera->object().local_to_world() * pose_matrix(rvec, tvec, oldPoseDatas.at(object_index));
    set_local_pose(*arGameObjects.at(object_index), matrix);
}

void MarkerView::grab_between(std::span<const int, 4> proxies) {
    Vec3 sum;
    std::array<Quat, 4> turns;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const engine::Object& proxy = *arGameObjects.at(proxies[i]);
        sum += proxy.position();
        turns[i] = proxy.rotation();
    }
    // Averages in pairs, so that the four turns weigh about the same. This suits markers on one
    // flat sheet, whose turns differ little.
    const Quat mean = lerp(lerp(turns[0], turns[1], 0.5f), lerp(turns[2], turns[3], 0.5f), 0.5f);
    unproject->plane_game_object->set_pose(sum * 0.25f, mean);
    // Has to follow set_pose, since grab_plane reads the plane's transform at once.
    unproject->grab_plane();
}

void MarkerView::ResetObjectTransform() {
    zun::TransformExtensions::Identity(arCamera->object());
    // Expects at least four proxies, as at() throws otherwise; further ones keep their place.
    for (int i = 0; i < 4; ++i) zun::TransformExtensions::Identity(*arGameObjects.at(i));
}

void MarkerView::OnChangeCameraButtonClick() {
    const bool to_front = !source_->request.front_facing;
    // Remembers the rate only when leaving the rear camera; on the way back the request holds the
    // front camera's rate.
    if (to_front) rearCameraRequestedFPS = source_->request.fps;
    source_->initialise(to_front, to_front ? front_camera_fps : rearCameraRequestedFPS, source_->rotate_90);
}

void MarkerView::OnDictionaryIdDropdownValueChanged(int result) {
    if (result == static_cast<int>(dictionaryId)) return;
    dictionaryId = static_cast<ArUcoDictionary>(result);
    // With the camera closed there is nothing to update, and on_camera_initialised picks up the
    // new dictionary when it opens.
    if (vision_) vision_->dictionary = predefined(dictionaryId);
    start_over();
}

void MarkerView::start_over() {
    ResetObjectTransform();
    if (!source_->initialised()) source_->initialise();
}

void MarkerView::OnBackButtonClick() { engine::load_scene(developer_menu_scene); }

}  // namespace ar
