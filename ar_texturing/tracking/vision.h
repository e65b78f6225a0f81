#pragma once

#include <opencv2/aruco.hpp>
#include <string>
#include <vector>

#include "ar_texturing/aruco_dictionary.h"
#include "engine/device/camera/camera_feed.h"
#include "engine/render/texture.h"

/// OpenCV's side of the tracking. For this library's source files only.
namespace ar {

using Corners = std::vector<std::vector<cv::Point2f>>;

/// Made for each initialisation of the camera, and reused in every frame.
struct Vision {
    cv::Mat rgbMat;
    cv::Mat camMatrix, distCoeffs;
    cv::Ptr<cv::aruco::Dictionary> dictionary;
    cv::Ptr<cv::aruco::DetectorParameters> detectorParams = cv::aruco::DetectorParameters::create();

    // In the order of detection.
    std::vector<int> ids;
    Corners corners, rejectedCorners;
    std::vector<cv::Vec3d> rvecs, tvecs;

    void detect(const engine::CameraFrame& frame);
    void estimate_poses(const Corners& squares, float side);
    void draw_axes(const cv::Vec3d& rvec, const cv::Vec3d& tvec, float length);
};

cv::Ptr<cv::aruco::Dictionary> predefined(ArUcoDictionary dictionary);

std::shared_ptr<engine::Texture> rgb_texture(int width, int height);
/// Upside down, since a matrix's rows run from the top and a texture's from the bottom. They have one size.
void copy_to_texture(const cv::Mat& rgb, engine::Texture& texture);

std::string dump(const cv::Mat& matrix);
std::string pose_text(const cv::Vec3d& rvec, const cv::Vec3d& tvec);
engine::Vec3 to_vec3(const cv::Vec3d& vector);

}  // namespace ar
