#pragma once

#include <string_view>
#include <vector>

namespace engine {

enum class ScreenOrientation { landscape_left, landscape_right, portrait, portrait_upside_down };

std::string_view to_string(ScreenOrientation orientation);

/// How the device is held; `landscape_left` where nothing tells.
ScreenOrientation device_orientation();
/// The side shown: that of the device when it is allowed, and otherwise the first that is.
ScreenOrientation screen_orientation();
/// An empty list, as at first, allows every side. A desktop's window manager has the last word.
void allow_orientations(std::vector<ScreenOrientation> sides);
const std::vector<ScreenOrientation>& allowed_orientations();

/// Keeps the screen from dimming, although nobody touches it.
void set_keep_awake(bool keep_awake);
bool keeps_awake();

}  // namespace engine
