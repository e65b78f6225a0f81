/*
 * Hands out the version that the macro `NUBO_VERSION` holds at compile time.
 */
#include "engine/base/about.h"

namespace engine {

std::string_view app_version() { return NUBO_VERSION; }

}  // namespace engine
