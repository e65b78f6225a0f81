#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zun {

/// The times-33 hash of the UTF-16 units of `s`, up to the first 0. `hash` continues an earlier result, or is 0 to
/// begin. The empty text gives 0.
std::uint32_t hash32_word(std::string_view s, std::uint32_t hash = 0);
/// hash32_word with its two halves folded together.
std::uint16_t hash16_word(std::string_view s, std::uint32_t hash = 0);

/// The 32-bit FNV-1a hash.
std::uint32_t u32_FNV1a(std::span<const std::uint8_t> arr);
std::int32_t i32_FNV1a(std::span<const std::uint8_t> arr);

}  // namespace zun
