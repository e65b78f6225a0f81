#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"

namespace engine {

/// What a camera saw: top row first, and never mirrored.
struct CameraFrame {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;

    void resize(int new_width, int new_height);
};

/// A wish: the camera comes as close to it as it can.
struct CameraRequest {
    int width = 1280, height = 720;
    float fps = 30;
    bool front_facing = false;
};

/// An open camera, or something that stands in for one.
class CameraFeed {
public:
    enum class Result { nothing_new, new_frame, lost };

    virtual ~CameraFeed() = default;

    /// Never waits. `frame` is the same in every call, and changes only with `new_frame`.
    virtual Result read(CameraFrame& frame) = 0;
};

/// Gives null, and logs why, when there is nothing to open.
using CameraOpener = std::function<std::unique_ptr<CameraFeed>(const CameraRequest&)>;

/// Lets a feed that makes its own frames keep a camera's pace, in real time.
class FramePacer {
public:
    explicit FramePacer(float fps) : period_(1 / (fps > 1 ? fps : 1)) {}

    /// True at the first call, and then once a period.
    bool due();

private:
    double period_;
    std::optional<double> next_;
};

}  // namespace engine
