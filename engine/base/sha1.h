#pragma once

#include <array>
#include <string>

#include "engine/base/bytes.h"

namespace engine {

std::array<std::uint8_t, 20> sha1(ByteView bytes);
/// As 40 upper-case hexadecimal digits.
std::string sha1_hex(ByteView bytes);

}  // namespace engine
