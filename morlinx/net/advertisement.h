#pragma once

#include <array>
#include <optional>

#include "engine/base/bytes.h"

namespace zun {

inline constexpr int ZUN_SERVER_PROTOCOL_VERSION_MAJOR = 0;
inline constexpr int ZUN_SERVER_PROTOCOL_VERSION_MINOR = 1;
inline constexpr int ZUN_SERVER_PROTOCOL_VERSION_PATCH = 0;
inline constexpr int ZUN_SERVER_ADVERTISE_MESSAGE_LENGTH = 272;

/// Padded with zeros.
using Service_Name = std::array<std::uint8_t, 256>;

/// The datagram by which a server makes itself known: "0000.0001.0000", its name, and its port, low byte first.
struct Advertisement {
    using Datagram = std::array<std::uint8_t, ZUN_SERVER_ADVERTISE_MESSAGE_LENGTH>;

    /// Each is -1 where a received datagram has other characters than digits.
    std::array<int, 3> version{ZUN_SERVER_PROTOCOL_VERSION_MAJOR, ZUN_SERVER_PROTOCOL_VERSION_MINOR,
                               ZUN_SERVER_PROTOCOL_VERSION_PATCH};
    Service_Name service_name{};
    std::uint16_t port = 0;

    /// Nothing for a wrong length or a missing dot. Any version will do.
    static std::optional<Advertisement> read(engine::ByteView datagram);
    Datagram write() const;
};

}  // namespace zun
