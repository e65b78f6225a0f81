#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sockaddr_storage;

namespace zun {

/// An IP address and port, as the system's socket calls take them.
struct End_Point {
    enum class Family { IPv4, IPv6, other };

    Family family = Family::IPv4;
    std::array<std::uint8_t, 16> address{};  ///< Network order; IPv4 uses the first four.
    std::uint16_t port = 0;
    std::uint32_t scope = 0;  ///< The interface of a link-local IPv6 address.

    /// An IP address text. An IPv6 one may stand in brackets.
    static std::optional<End_Point> from_address_text(std::string text, std::uint16_t port);
    /// The addresses of a host name, in the system's order. It blocks while the name is looked up.
    static std::vector<End_Point> resolve(const std::string& host, std::uint16_t port);
    static End_Point from_native(const sockaddr_storage& native);

    /// Returns the length filled.
    unsigned to_native(sockaddr_storage& native) const;
    std::string address_text() const;
    bool operator==(const End_Point&) const = default;
};

}  // namespace zun
