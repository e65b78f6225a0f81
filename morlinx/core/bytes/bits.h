#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>

namespace zun::Bits {

/// The zero bits above the highest set one, counted in the width of `v`'s own type.
template <std::unsigned_integral T>
constexpr std::uint8_t nlz(T v) {
    return static_cast<std::uint8_t>(std::countl_zero(v));
}

/// Converts between host order and little-endian order, which is the same operation both ways.
template <std::integral T>
constexpr T little_endian(T v) {
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(v);
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

constexpr std::int16_t INT16_FROM_LE(std::int16_t u16v) { return little_endian(u16v); }
constexpr std::int16_t INT16_TO_LE(std::int16_t u16v) { return little_endian(u16v); }
constexpr std::uint16_t UINT16_FROM_LE(std::uint16_t u16v) { return little_endian(u16v); }
constexpr std::uint16_t UINT16_TO_LE(std::uint16_t u16v) { return little_endian(u16v); }
constexpr std::int32_t INT32_FROM_LE(std::int32_t i32v) { return little_endian(i32v); }
constexpr std::int32_t INT32_TO_LE(std::int32_t i32v) { return little_endian(i32v); }
constexpr std::uint32_t UINT32_FROM_LE(std::uint32_t u32v) { return little_endian(u32v); }
constexpr std::uint32_t UINT32_TO_LE(std::uint32_t u32v) { return little_endian(u32v); }

}  // namespace zun::Bits
