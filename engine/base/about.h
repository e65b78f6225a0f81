#pragma once

#include <string_view>

namespace engine {

/// The program's version, such as "1.0.0".
std::string_view app_version();

}  // namespace engine
