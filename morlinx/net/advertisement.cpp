/*
 * Converts a server's announcement to and from a datagram of fixed layout, so that reading and
 * writing share the same offsets.
 */
#include "morlinx/net/advertisement.h"

#include <fmt/core.h>

#include <algorithm>

namespace zun {
namespace {

// The version text takes 4 + 1 + 4 + 1 + 4 = 14 bytes and the name 256, so the port fills bytes
// 270 and 271.
constexpr std::size_t name_offset = 14, port_offset = 270;

int read_version_digits(engine::ByteView datagram, std::size_t offset) {
    int number = 0;
    for (const std::uint8_t digit : datagram.subspan(offset, 4)) {
        if (digit < '0' || digit > '9') return -1;
        number = number * 10 + digit - '0';
    }
    return number;
}

}  // namespace

std::optional<Advertisement> Advertisement::read(engine::ByteView datagram) {
    // The length is tested first, which keeps every index below within the datagram.
    if (datagram.size() != ZUN_SERVER_ADVERTISE_MESSAGE_LENGTH || datagram[4] != '.' || datagram[9] != '.') {
        return std::nullopt;
    }
    Advertisement read{.version = {read_version_digits(datagram, 0), read_version_digits(datagram, 5),
                                   read_version_digits(datagram, 10)},
                       .port = static_cast<std::uint16_t>(datagram[port_offset] | datagram[port_offset + 1] << 8)};
    std::ranges::copy(datagram.subspan(name_offset, read.service_name.size()), read.service_name.begin());
    return read;
}

Advertisement::Datagram Advertisement::write() const {
    Datagram datagram{};
    const std::string version_text = fmt::format("{:04}.{:04}.{:04}", version[0], version[1], version[2]);
    std::copy_n(version_text.begin(), name_offset, datagram.begin());
    std::ranges::copy(service_name, datagram.begin() + name_offset);
    // Port 8080 is written as 144, 31, and read() gets back 144 + 31 * 256.
    datagram[port_offset] = static_cast<std::uint8_t>(port);
    datagram[port_offset + 1] = static_cast<std::uint8_t>(port >> 8);
    return datagram;
}

}  // namespace zun
