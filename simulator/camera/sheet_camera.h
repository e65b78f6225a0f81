#pragma once

#include <functional>
#include <string>

#include "engine/device/camera/camera_feed.h"

namespace sim {

/// A camera before which somebody holds a sheet of paper, a little unsteadily.
///
/// `which_sheet` is asked for every frame, and names an SVG under content/ that is drawn on an A4 page lying on its
/// side. Whenever the answer changes, the new sheet slides into view.
engine::CameraOpener sheet_camera(std::function<std::string()> which_sheet);

}  // namespace sim
