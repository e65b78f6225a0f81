/*
 * Converts IP addresses between text, the system's socket structures and End_Point. Text and host
 * names share one lookup through getaddrinfo, whose results pass through from_native.
 */
#include "morlinx/net/end_point.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>
#include <memory>

namespace zun {
namespace {

std::vector<End_Point> look_up(const std::string& host, std::uint16_t port, int flags) {
    // The family is left open, so both IPv4 and IPv6 come back. Naming one socket type keeps
    // getaddrinfo from listing an address once for each type.
    const addrinfo hints{.ai_flags = flags, .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &first) != 0) return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(first, freeaddrinfo);

    std::vector<End_Point> found;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        sockaddr_storage native{};
        std::memcpy(&native, entry->ai_addr, entry->ai_addrlen);
        // The lookup is given no service, so its entries carry no port and the caller's is filled
        // in here.
        found.emplace_back(End_Point::from_native(native)).port = port;
    }
    return found;
}

}  // namespace

std::optional<End_Point> End_Point::from_address_text(std::string text, std::uint16_t port) {
    // getaddrinfo does not take the brackets, so "[::1]" is looked up as "::1".
    if (text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);
    // AI_NUMERICHOST accepts only numeric addresses, so no name lookup can block here.
    const auto found = look_up(text, port, AI_NUMERICHOST);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<End_Point> End_Point::resolve(const std::string& host, std::uint16_t port) {
    return look_up(host, port, 0);
}

End_Point End_Point::from_native(const sockaddr_storage& native) {
    // A family other than the two below keeps `other`, with a zero address and port.
    End_Point point{Family::other};
    if (native.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(native);
        point = {.family = Family::IPv4, .port = ntohs(v4.sin_port)};
        std::memcpy(point.address.data(), &v4.sin_addr, sizeof v4.sin_addr);
    } else if (native.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(native);
        point = {.family = Family::IPv6, .port = ntohs(v6.sin6_port), .scope = v6.sin6_scope_id};
        std::memcpy(point.address.data(), &v6.sin6_addr, sizeof v6.sin6_addr);
    }
    return point;
}

unsigned End_Point::to_native(sockaddr_storage& native) const {
    native = {};
    if (family == Family::IPv4) {
        sockaddr_in v4{.sin_family = AF_INET, .sin_port = htons(port)};
        std::memcpy(&v4.sin_addr, address.data(), sizeof v4.sin_addr);
        std::memcpy(&native, &v4, sizeof v4);
        // The length is that of the family's own structure, not of the larger sockaddr_storage.
        return sizeof v4;
    }
    sockaddr_in6 v6{.sin6_family = AF_INET6, .sin6_port = htons(port), .sin6_scope_id = scope};
    std::memcpy(&v6.sin6_addr, address.data(), sizeof v6.sin6_addr);
    std::memcpy(&native, &v6, sizeof v6);
    return sizeof v6;
}

std::string End_Point::address_text() const {
    // Starts empty, so a failed conversion returns an empty string. Neither port nor scope is
    // included.
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(family == Family::IPv4 ? AF_INET : AF_INET6, address.data(), text, sizeof text);
    return text;
}

}  // namespace zun
