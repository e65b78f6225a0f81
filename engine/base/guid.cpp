/*
 * Draws a GUID from `std::random_device` and fixes six bits: the third group starts with 4, the
 * fourth with 8, 9, a or b.
 */
#include "engine/base/guid.h"

#include <fmt/core.h>

#include <random>

namespace engine {

std::string new_guid() {
    constexpr unsigned version_4 = 0x4000;
    constexpr unsigned standard_variant = 0x8000;
    std::random_device random;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", random(), random() & 0xffff,
                       (random() & 0x0fff) | version_4, (random() & 0x3fff) | standard_variant, random() & 0xffff,
                       random());
}

}  // namespace engine
