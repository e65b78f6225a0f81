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
    const double now = Clock::real_now();
    // A little early counts, or a period of exactly two display frames would often take three.
    if (next_ && now + period_ / 10 < *next_) return false;
    // The count starts at the first call. A call late by more than half a period starts it afresh, not to catch up.
    next_ = (next_ ? std::max(*next_, now - period_ / 2) : now) + period_;
    return true;
}

}  // namespace engine
