/*
 * Finds ArUco markers in camera frames through OpenCV and turns the results into textures, text
 * and engine vectors. Detection fills the colour picture, ids and corners; pose estimation takes
 * squares and fills the rotations and translations; axes are then painted onto the same colour
 * picture, so they must come after the detection that overwrites it.
 */
#include "ar_texturing/tracking/vision.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

namespace ar {

void Vision::detect(const engine::CameraFrame& frame) {
    // Wraps the pixels without copying them, as one column; reshape then gives the rows, so 640 x
    // 480 goes from 307,200 rows of 1 to 480 of 640.
    const cv::Mat rgba = cv::Mat(frame.pixels.size(), 1, CV_8UC4, const_cast<engine::Rgba8*>(frame.pixels.data()));
    cv::cvtColor(rgba.reshape(4, frame.height), rgbMat, cv::COLOR_RGBA2RGB);
    cv::aruco::detectMarkers(rgbMat, dictionary, corners, ids, detectorParams, rejectedCorners);
}

void Vision::estimate_poses(const Corners& squares, float side) {
    cv::aruco::estimatePoseSingleMarkers(squares, side, camMatrix, distCoeffs, rvecs, tvecs);
}

void Vision::draw_axes(const cv::Vec3d& rvec, const cv::Vec3d& tvec, float length) {
    cv::drawFrameAxes(rgbMat, camMatrix, distCoeffs, rvec, tvec, length);
}

cv::Ptr<cv::aruco::Dictionary> predefined(ArUcoDictionary dictionary) {
    return cv::aruco::getPredefinedDictionary(static_cast<int>(dictionary));
}

std::shared_ptr<engine::Texture> rgb_texture(int width, int height) {
    return std::make_shared<engine::Texture>(engine::TextureSpec{width, height, engine::PixelFormat::rgb8});
}

void copy_to_texture(const cv::Mat& rgb, engine::Texture& texture) {
    // The temporary matrix is just a header over the texture's bytes, so the flip lands in the
    // texture itself.
    cv::flip(rgb, cv::Mat(texture.height(), texture.width(), CV_8UC3, texture.edit_bytes().data()), 0);
}

std::string dump(const cv::Mat& matrix) { return (std::ostringstream() << matrix).str(); }

std::string pose_text(const cv::Vec3d& rvec, const cv::Vec3d& tvec) {
    return (std::ostringstream() << "rvec = " << rvec << "\ntvec = " << tvec).str();
}

engine::Vec3 to_vec3(const cv::Vec3d& vector) {
    return {static_cast<float>(vector[0]), static_cast<float>(vector[1]), static_cast<float>(vector[2])};
}

}  // namespace ar
