#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

/// What a fingerprint starts from.
constexpr std::uint64_t fingerprint_seed = 0xcbf29ce484222325;

/// Folds bytes into a fingerprint.
inline std::uint64_t mixed(std::uint64_t hash, std::span<const std::byte> bytes) {
    for (const std::byte byte : bytes) hash = (hash ^ std::to_integer<std::uint8_t>(byte)) * 0x100000001b3;
    return hash;
}

/// Folds each value's bytes into a fingerprint, one after another. Each must fill its bytes, with no padding between
/// its members: numbers, pointers, vectors and matrices, not a struct of a float and a bool.
template <class... T>
std::uint64_t mixed(std::uint64_t hash, const T&... values) {
    ((hash = mixed(hash, std::as_bytes(std::span(&values, 1)))), ...);
    return hash;
}

}  // namespace engine
