// From texts and end points to addresses.

#include <algorithm>
#include <charconv>

#include "morlinx/net/socket.h"

namespace zun {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

}  // namespace

int Socket::get_port(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() ? port : -1;
}

bool Socket::Parse(std::string_view text, int defaultport, std::optional<End_Point>& end_point) {
    end_point.reset();
    if (trimmed(text).empty() || defaultport < -1 || defaultport > UINT16_MAX) return false;

    const bool is_ipv6 = std::ranges::count(text, ':') > 1;
    const std::size_t colon = text.rfind(':');
    const bool has_port = is_ipv6 ? text.starts_with('[') && text[colon - 1] == ']' : colon != text.npos;
    const std::string host(has_port ? text.substr(0, colon) : text);
    const int port = has_port ? get_port(text.substr(colon + 1)) : defaultport;
    if (port == -1) return false;

    end_point = End_Point::from_address_text(host, static_cast<std::uint16_t>(port));
    if (!end_point && !is_ipv6) {
        const auto resolved = End_Point::resolve(host, static_cast<std::uint16_t>(port));
        if (!resolved.empty()) end_point = resolved.front();
    }
    return end_point.has_value();
}

bool Socket::endpoint_from_string(std::string_view text, std::uint16_t port, std::optional<End_Point>& end_point) {
    return Parse(text, port, end_point);
}

bool Socket::net_address_from_end_point(const End_Point& end_point, Net_Address& address) {
    if (end_point.family == End_Point::Family::IPv4) {
        address.type = Net_Address::Address_Type::IPv4;
        std::copy_n(end_point.address.begin(), address.ipv4.addr.size(), address.ipv4.addr.begin());
        address.ipv4.port = end_point.port;
    } else if (end_point.family == End_Point::Family::IPv6) {
        address.type = Net_Address::Address_Type::IPv6;
        address.ipv6 = {end_point.address, end_point.port};
    } else {
        return false;
    }
    address.platform = end_point;
    return true;
}

bool Socket::net_address_from_string(std::string_view text, std::uint16_t port, Net_Address& address) {
    std::optional<End_Point> end_point;
    return Parse(text, port, end_point) && net_address_from_end_point(*end_point, address);
}

}  // namespace zun
