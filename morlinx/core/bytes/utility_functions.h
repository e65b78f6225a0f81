#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zun {

/// Bytes that are not what they were said to be.
class InvalidData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace UtilityFunctions {

/// Decompress gives up beyond this many bytes: its input can come from the network.
inline constexpr std::size_t max_inflated_size = std::size_t{64} << 20;

/// `data` as one raw DEFLATE stream (RFC 1951), without a zlib or gzip wrapper.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

/// The reverse of Compress. Throws InvalidData for a stream that is damaged, cut short or too large.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data);

template <class T>
void Swap(T& lhs, T& rhs) {
    std::swap(lhs, rhs);
}

}  // namespace UtilityFunctions
}  // namespace zun
