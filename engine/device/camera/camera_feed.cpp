#include "engine/device/camera/camera_feed.h"

#include <algorithm>

#include "engine/base/clock.h"

namespace engine {

void CameraFrame::resize(int new_width, int new_height) {
    width = new_width;
    height = new_height;
    pixels.resize(static_cast<std::size_t>(width) * height);
}

bool FramePacer::due() {
    // A little early counts, or a period of exactly two display frames would often take three.
    const double now = Clock::real_now() + period_ / 10;
    if (now < next_) return false;
    next_ = std::max(next_, now - period_ / 2) + period_;
    return true;
}

}  // namespace engine
