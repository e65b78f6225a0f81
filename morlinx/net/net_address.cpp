#include "morlinx/net/net_address.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "morlinx/core/bytes/hashes.h"
#include "morlinx/core/log.h"
#include "morlinx/net/socket.h"

namespace zun {
namespace {

std::int32_t hash_of(Net_Address::Address_Type type, std::span<const std::uint8_t> address, std::uint16_t port) {
    const std::uint8_t type_bytes[4] = {static_cast<std::uint8_t>(type)};
    const std::uint8_t port_bytes[2] = {static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(port >> 8)};
    return i32_FNV1a(type_bytes) ^ i32_FNV1a(address) ^ i32_FNV1a(port_bytes);
}

}  // namespace

Net_Address Net_Address::get_broadcast_address(Address_Type type) {
    Net_Address address;
    if (type == Address_Type::BLUETOOTH_COMM) {
        Log::Err("get_broadcast_address for BLUETOOTH_COMM is not yet implemented");
    } else {
        Socket::net_address_from_end_point({.address = {255, 255, 255, 255}}, address);
    }
    return address;
}

bool Net_Address::build_platform() {
    if (type == Address_Type::IPv4) {
        platform = {.family = End_Point::Family::IPv4, .port = ipv4.port};
        std::ranges::copy(ipv4.addr, platform->address.begin());
    } else if (type == Address_Type::IPv6) {
        platform = {End_Point::Family::IPv6, ipv6.addr, ipv6.port, platform ? platform->scope : 0};
    } else if (type == Address_Type::BLUETOOTH_COMM) {
        Log::Err(no_bluetooth_line);
    }
    return true;
}

bool Net_Address::set_port(std::uint16_t port) {
    if (type == Address_Type::BLUETOOTH_COMM && port <= UINT8_MAX) {
        bluetooth_comm.channel = static_cast<std::uint8_t>(port);
        Log::Err(no_bluetooth_line);
    }
    if (type != Address_Type::IPv4 && type != Address_Type::IPv6) return false;

    (type == Address_Type::IPv4 ? ipv4.port : ipv6.port) = port;
    if (platform) platform->port = port;
    return true;
}

bool Net_Address::Equals(const Net_Address& other) const {
    if (type != other.type) return false;
    switch (type) {
    case Address_Type::IPv4: return ipv4 == other.ipv4;
    case Address_Type::IPv6: return ipv6 == other.ipv6;
    case Address_Type::BLUETOOTH_COMM: return bluetooth_comm == other.bluetooth_comm;
    }
    return true;
}

std::int32_t Net_Address::GetHashCode() const {
    switch (type) {
    case Address_Type::IPv4: return hash_of(type, ipv4.addr, ipv4.port);
    case Address_Type::IPv6: return hash_of(type, ipv6.addr, ipv6.port);
    case Address_Type::BLUETOOTH_COMM: return hash_of(type, bluetooth_comm.addr, bluetooth_comm.channel);
    }
    return 0;
}

std::string Net::GetLocalIPAddress() {
    char host[HOST_NAME_MAX + 1] = "";
    gethostname(host, HOST_NAME_MAX);
    for (const End_Point& point : End_Point::resolve(host, 0)) {
        if (point.family == End_Point::Family::IPv4) return point.address_text();
    }
    throw std::runtime_error("No network adapters with an IPv4 address in the system!");
}

}  // namespace zun
