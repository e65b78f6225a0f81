#pragma once

#include <string>

namespace engine {

/// A random GUID in lower case, grouped 8-4-4-4-12. It does not follow the engine's seed, since two runs with one seed
/// must not make the same id. Any thread.
std::string new_guid();

}  // namespace engine
