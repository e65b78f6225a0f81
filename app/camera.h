#pragma once

#include <string>

namespace app {

/// Gives the world its camera: "sim", "none", a device, or a picture or video file. An empty choice is the first
/// webcam, or "sim" where there is none. Nothing is opened before a screen asks for it.
void attach_camera(const std::string& choice);

}  // namespace app
