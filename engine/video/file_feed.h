#pragma once

#include <string>

#include "engine/device/camera/camera_feed.h"

namespace engine {

/// A picture, or a video played over and over, in a camera's place. What is much larger than the request is reduced.
/// Null, and a log line, for a file that is neither.
std::unique_ptr<CameraFeed> open_file_feed(const std::string& path, const CameraRequest& request);

}  // namespace engine
