/*
 * Hashes bytes with OpenSSL's SHA-1, raw or as text.
 */
#include "engine/base/sha1.h"

#include <fmt/format.h>
#include <openssl/sha.h>

namespace engine {

std::array<std::uint8_t, 20> sha1(ByteView bytes) {
    std::array<std::uint8_t, 20> digest{};
    SHA1(bytes.data(), bytes.size(), digest.data());
    return digest;
}

// The format applies to each byte, and its zero padding keeps the length fixed: 10 becomes "0A".
std::string sha1_hex(ByteView bytes) { return fmt::format("{:02X}", fmt::join(sha1(bytes), "")); }

}  // namespace engine
