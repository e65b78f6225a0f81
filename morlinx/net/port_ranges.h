#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zun {

inline constexpr int ZUN_SERVER_MAX_PORT_RANGES = 16;
inline constexpr int ZUN_CLIENT_MAX_PORT_RANGES = ZUN_SERVER_MAX_PORT_RANGES;

/// Pairs of a first and a last port. Their owner counts those in use.
using Port_Ranges = std::array<std::uint16_t, 2 * ZUN_SERVER_MAX_PORT_RANGES>;

/// False when they are full.
template <class Count>
bool add_port_range(Port_Ranges& ranges, Count& count, std::uint16_t start_port, std::uint16_t end_port) {
    if (count >= ZUN_SERVER_MAX_PORT_RANGES) return false;
    ranges.at(2 * count) = start_port;
    ranges.at(2 * count + 1) = end_port;
    ++count;
    return true;
}

/// Every port of the first `count` ranges, in order.
inline std::vector<std::uint16_t> ports_of(const Port_Ranges& ranges, std::size_t count) {
    std::vector<std::uint16_t> ports;
    for (std::size_t range = 0; range < count; ++range) {
        // Counted wider than a port, so that a range may end at 65535.
        for (int port = ranges.at(2 * range); port <= ranges.at(2 * range + 1); ++port) {
            ports.push_back(static_cast<std::uint16_t>(port));
        }
    }
    return ports;
}

}  // namespace zun
