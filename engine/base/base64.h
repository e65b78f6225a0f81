#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

/// The standard alphabet, with "=" padding and no line breaks.
namespace engine {

std::string base64_encode(ByteView bytes);
inline std::string base64_encode(std::string_view text) { return base64_encode(bytes_of(text)); }

/// Ignores white space. Gives nothing for any other stray character, or for wrong padding.
std::optional<Bytes> base64_decode(std::string_view text);

}  // namespace engine
