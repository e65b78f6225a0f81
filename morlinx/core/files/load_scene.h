#pragma once

#include <string>
#include <string_view>

namespace zun {

/// Replaces every loaded scene, and returns the name of the one that was active.
std::string LoadScene(std::string_view sceneToLoad);

}  // namespace zun
