#pragma once

#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/device/camera/camera_feed.h"

namespace engine {

/// A Video4Linux device such as /dev/video0. Null, and a log line, unless it can stream YUYV, as webcams do.
std::unique_ptr<CameraFeed> open_webcam(const std::string& device, const CameraRequest& request);

/// The device of the first webcam that can be opened.
std::optional<std::string> first_webcam();

/// Fills `frame`, which has its size already, from rows of `stride` bytes. False when there are too few bytes.
bool convert_yuyv(ByteView yuyv, std::size_t stride, CameraFrame& frame);

}  // namespace engine
