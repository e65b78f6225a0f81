#pragma once

#include <string>
#include <vector>

namespace engine {

/// As the kernel lists them; none where there are none.
std::vector<std::string> camera_names();
std::vector<std::string> microphone_names();

}  // namespace engine
