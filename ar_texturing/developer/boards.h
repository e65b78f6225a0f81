#pragma once

#include <opencv2/aruco/charuco.hpp>
#include <optional>
#include <string_view>

#include "engine/ui/controls/dropdown.h"

/// The boards that the generator draws and the developers' view tracks. For this library's source files only.
namespace ar::boards {

constexpr float grid_marker_length = 0.04f, grid_separation = 0.01f;
constexpr float square_length = 0.04f, charuco_marker_length = 0.02f;

inline auto grid(int across, int down, const cv::Ptr<cv::aruco::Dictionary>& dictionary) {
    return cv::aruco::GridBoard::create(across, down, grid_marker_length, grid_separation, dictionary, 0);
}

inline auto charuco(int across, int down, const cv::Ptr<cv::aruco::Dictionary>& dictionary) {
    return cv::aruco::CharucoBoard::create(across, down, square_length, charuco_marker_length, dictionary);
}

/// Blanks around the number are allowed.
std::optional<int> parse_integer(std::string_view text);
/// The number in an option such as "Across:5".
std::optional<int> size_in_option(const engine::ui::Dropdown& dropdown, int index);

}  // namespace ar::boards
