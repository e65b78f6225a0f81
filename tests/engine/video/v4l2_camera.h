#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"

namespace support {

/// A Video4Linux camera inside this process: a device that `engine::open_webcam` opens by path as it would
/// /dev/video0, and whose driver answers its requests as a webcam's does, refusals and interruptions included.
///
/// A program that links it has its `ioctl` answered here for this camera's files, and by the system for all others.
/// One camera at a time.
class V4l2Camera {
public:
    struct Settings {
        std::vector<std::uint32_t> formats;  ///< What it offers, in order; by default MJPEG, then YUYV.
        std::vector<std::pair<int, int>> sizes{{640, 480}, {320, 240}};  ///< It takes the nearest to a wish.
        unsigned buffers = 4;                                            ///< What it grants, whatever is asked for.
        int row_padding = 32;                                            ///< Bytes beyond each row's pixels.
        bool fixed_rate = true;                                          ///< It refuses to be told a frame rate.
        bool mappable = true;  ///< False: it places its buffers where they cannot be mapped, as a faulty driver may.
    };

    V4l2Camera();
    explicit V4l2Camera(Settings settings);
    ~V4l2Camera();
    V4l2Camera(const V4l2Camera&) = delete;

    /// Opens as a device.
    const std::string& path() const;

    /// Takes a picture, of whatever size the reader set, into the first buffer that the reader has queued. False,
    /// and the picture is dropped, when the reader has queued none or is not streaming. A damaged picture is one
    /// that the driver flags as an error.
    bool capture(const std::function<engine::Rgba8(int x, int y)>& picture, bool damaged = false);
    /// Every request fails from now on, as they do for a camera pulled out.
    void unplug();

    /// Whether a reader streams from it. A reader that closes its file lets it go.
    bool streaming() const;
    int width() const;
    int height() const;
    /// The pictures a second that it sends: 30 until a reader sets another rate, where it lets one be set.
    double rate() const;

    struct Driver;

private:
    std::unique_ptr<Driver> driver_;
};

}  // namespace support
