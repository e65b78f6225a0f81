#pragma once

#include <fmt/core.h>

#include <cstdlib>
#include <opencv2/aruco.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/base/files.h"
#include "engine/device/camera/camera_source.h"
#include "engine/render/image.h"

/// Sheets of paper, as RGB matrices, and what a cheap camera makes of them.
namespace support {

constexpr int pixels_per_mm = 5;

/// From millimetres off the page's middle, with y up.
inline cv::Point on_page(const cv::Mat& page, int x, int y) {
    return {page.cols / 2 + x * pixels_per_mm, page.rows / 2 - y * pixels_per_mm};
}

/// A page of the PDF that is shipped, counted from 0.
inline cv::Mat printed_sheet(int index) {
    const engine::TemporaryFolder folder;
    const std::string command =
        fmt::format("pdftoppm -r 127 -f {0} -l {0} -singlefile -png '{1}' '{2}/page'", index + 1,
                    engine::content_path("../docs/colouring-sheets.pdf"), folder.path());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
    engine::Image image = engine::Image::read(folder.path() + "/page.png").value();
    image.flip_rows();
    cv::Mat page;
    cv::cvtColor(cv::Mat(image.height, image.width, CV_8UC4, image.pixels.data()), page, cv::COLOR_RGBA2RGB);
    return page;
}

/// The first four lie as a sheet's do, clockwise from the top left, and a fifth between the upper two.
inline cv::Mat page_with_markers(const std::vector<int>& ids) {
    const cv::Point places[] = {{-120, 77}, {120, 77}, {120, -77}, {-120, -77}, {0, 60}};
    cv::Mat page(210 * pixels_per_mm, 297 * pixels_per_mm, CV_8UC1, cv::Scalar(255));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const cv::Rect square(on_page(page, places[i].x - 18, places[i].y + 18), cv::Size(36, 36) * pixels_per_mm);
        cv::aruco::drawMarker(cv::aruco::getPredefinedDictionary(0), ids[i], square.width, page(square));
    }
    cv::cvtColor(page, page, cv::COLOR_GRAY2RGB);
    return page;
}

struct Hold {
    double tilt = 0, roll = 0;  ///< Degrees.
    double distance = 470;      ///< Millimetres.
};

/// Through the lens that the tracker assumes when it has no calibration: blurred, noisy and unevenly lit.
inline engine::CameraFrame photograph(const cv::Mat& page, Hold hold = {}, cv::Size size = {1280, 720}) {
    cv::Matx33d tilt, roll;
    cv::Rodrigues(cv::Vec3d(hold.tilt * CV_PI / 180, 0, 0), tilt);
    cv::Rodrigues(cv::Vec3d(0, 0, hold.roll * CV_PI / 180), roll);
    cv::Matx33d to_camera = tilt * roll;
    to_camera(0, 2) = 12, to_camera(1, 2) = -4, to_camera(2, 2) = hold.distance;
    const double focal = std::max(size.width, size.height), mm = 1.0 / pixels_per_mm;
    const cv::Matx33d lens(focal, 0, size.width / 2.0, 0, focal, size.height / 2.0, 0, 0, 1);
    const cv::Matx33d to_millimetres(mm, 0, -page.cols * mm / 2, 0, mm, -page.rows * mm / 2, 0, 0, 1);

    cv::Mat seen;
    cv::warpPerspective(page, seen, lens * to_camera * to_millimetres, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        {150, 120, 90});
    cv::GaussianBlur(seen, seen, {}, 1.0);

    engine::CameraFrame frame;
    frame.resize(size.width, size.height);
    cv::RNG noise(1);
    auto out = frame.pixels.begin();
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const double light = 1 - 0.3 * x / size.width - 0.1 * y / size.height;
            const cv::Vec3b pixel = seen.at<cv::Vec3b>(y, x);
            const auto sensed = [&](int i) { return cv::saturate_cast<uchar>(pixel[i] * light + noise.gaussian(4)); };
            *out++ = {sensed(0), sensed(1), sensed(2), 255};
        }
    }
    return frame;
}

/// The world's camera sees this in each of the next `frames` frames, and then breaks.
inline void show_to_camera(engine::CameraFrame frame, int frames = 1'000'000) {
    struct Still : engine::CameraFeed {
        Still(engine::CameraFrame frame, int frames) : waiting(std::move(frame)), frames_left(frames) {}
        Result read(engine::CameraFrame& target) override {
            if (!waiting.pixels.empty()) target = std::exchange(waiting, {});
            return frames_left-- > 0 ? Result::new_frame : Result::lost;
        }
        engine::CameraFrame waiting;
        int frames_left;
    };
    engine::connect_camera("still", [frame = std::move(frame), frames](const engine::CameraRequest&) {
        return std::make_unique<Still>(frame, frames);
    });
}

}  // namespace support
