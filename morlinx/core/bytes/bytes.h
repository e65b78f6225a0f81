#pragma once

#include <cstdint>
#include <span>

namespace zun::Bytes {

/// Four bytes as a big-endian integer.
constexpr int PACK4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

/// Reads and writes the big-endian integer at `x[i]`; std::out_of_range unless all four bytes lie in `x`.
int PACK4(std::span<const std::uint8_t> x, int i);
void UNPACK4(int d, std::span<std::uint8_t> x, int i);

/// The smallest power of two not below `v`, for `v` from 1 to 2^30; 0 for 0 and below.
int NextPow2(int v);

}  // namespace zun::Bytes
