/*
 * Hashes text unit by unit and raw bytes one by one in wrapping 32-bit arithmetic, from which the
 * 16-bit and signed results are derived.
 */
#include "morlinx/core/bytes/hashes.h"

#include "morlinx/core/text/utf16.h"

namespace zun {

std::uint32_t hash32_word(std::string_view s, std::uint32_t hash) {
    if (s.empty()) return 0;
    if (hash == 0) hash = 5381;
    for (const char16_t unit : to_utf16(s)) {
        if (unit == 0) break;
        // Starting afresh, "a" gives 5381 * 33 + 97 = 177670.
        hash = hash * 33 + unit;
    }
    return hash;
}

std::uint16_t hash16_word(std::string_view s, std::uint32_t hash) {
    const std::uint32_t wide = hash32_word(s, hash);
    // The shift binds before the xor: 0x12345678 gives 0x5678 ^ 0x1234 = 0x444C.
    return static_cast<std::uint16_t>(wide ^ wide >> 16);
}

std::uint32_t u32_FNV1a(std::span<const std::uint8_t> arr) {
    std::uint32_t hash = 2166136261;
    for (const std::uint8_t byte : arr) hash = (hash ^ byte) * 16777619;
    return hash;
}

std::int32_t i32_FNV1a(std::span<const std::uint8_t> arr) { return static_cast<std::int32_t>(u32_FNV1a(arr)); }

}  // namespace zun
