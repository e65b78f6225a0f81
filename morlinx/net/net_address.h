#pragma once

#include <string>
#include <string_view>

#include "morlinx/net/end_point.h"

namespace zun {

/// An IPv4 or IPv6 address with a port, or a Bluetooth address with a channel. `type` says which record is meant.
struct Net_Address {
    enum class Address_Type { IPv4, IPv6, BLUETOOTH_COMM };

    struct IPv4 {
        std::array<std::uint8_t, 4> addr{};  ///< Network order.
        std::uint16_t port = 0;
        bool operator==(const IPv4&) const = default;
    };
    struct IPv6 {
        std::array<std::uint8_t, 16> addr{};
        std::uint16_t port = 0;
        bool operator==(const IPv6&) const = default;
    };
    struct Bluetooth_Comm {
        std::array<std::uint8_t, 6> addr{};
        std::uint8_t channel = 0;
        bool operator==(const Bluetooth_Comm&) const = default;
    };

    Address_Type type = Address_Type::IPv4;
    std::optional<End_Point> platform;  ///< What the sockets use: call `build_platform` after changing a record.
    IPv4 ipv4;
    IPv6 ipv6;
    Bluetooth_Comm bluetooth_comm;

    /// 255.255.255.255 with port 0, also for IPv6.
    static Net_Address get_broadcast_address(Address_Type type);

    bool build_platform();
    /// In the record and in `platform`. A Bluetooth address takes it as its channel, and still fails.
    bool set_port(std::uint16_t port);

    bool Equals(const Net_Address& other) const;
    std::int32_t GetHashCode() const;
    bool operator==(const Net_Address& other) const { return Equals(other); }
};

namespace Net {

/// The payload of one TCP segment.
inline constexpr int TCP_PACKET_DATA_BYTES = 1448;

/// The first IPv4 address of this host's own name. Throws when it has none.
std::string GetLocalIPAddress();

}  // namespace Net

/// Logged wherever Bluetooth is asked for: its addresses are carried, and nothing more.
inline constexpr std::string_view no_bluetooth_line = "implement bluetooth rfcomm in zun cs";

}  // namespace zun
