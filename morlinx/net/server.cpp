#include "morlinx/net/server.h"

#include "morlinx/core/log.h"

namespace zun {
namespace {

bool close_and_fail(Socket& socket) {
    socket.close();
    return false;
}

}  // namespace

bool Server::add_info_point_port_range(std::uint16_t start_port, std::uint16_t end_port) {
    return add_port_range(info_point_port_ranges, info_point_port_ranges_count, start_port, end_port);
}

bool Server::add_accepting_port_range(std::uint16_t start_port, std::uint16_t end_port) {
    return add_port_range(accepting_port_ranges, accepting_port_ranges_count, start_port, end_port);
}

bool Server::init(int options, std::optional<std::string_view> local_address_str) {
    const bool nonblocking = options & Option::NONBLOCKING;

    if (!info_point_socket.init(Socket::Protocol_Type::IPV4_UDP)) return false;
    if (!info_point_socket.enable_broadcast(true) || !info_point_socket.enable_reuseaddr(true) ||
        !info_point_socket.set_nonblocking(nonblocking)) {
        return close_and_fail(info_point_socket);
    }
    broadcast_address = info_point_socket.get_broadcast_address();

    if (!accepting_socket.init(Socket::Protocol_Type::IPV4_TCP)) return false;
    if (!accepting_socket.enable_reuseaddr(false) || !accepting_socket.set_tcp_nodelay(options & Option::TCPNODELAY) ||
        !accepting_socket.set_nonblocking(nonblocking)) {
        return close_and_fail(accepting_socket);
    }

    initialized = bind_first_free_port(local_address_str.value_or("0.0.0.0"));
    if (!initialized) stop();
    return initialized;
}

bool Server::bind_first_free_port(std::string_view address) {
    for (const std::uint16_t port : ports_of(accepting_port_ranges, accepting_port_ranges_count)) {
        if (accepting_socket.bind(address, port)) return true;
        if (accepting_socket.last_error == Socket::Error::ADDRESS_IN_USE) continue;
        Log::Err("server got error binding socket for client acceptance: " + accepting_socket.last_error_name());
        return false;
    }
    Log::Err("server got couldn't manage to bind to any port for client acceptance");
    return false;
}

bool Server::start() {
    if (!accepting_socket.listen(Socket::DEFAULT_WAITING_CONNECTIONS_COUNT)) return false;

    const Net_Address& local = accepting_socket.local_address;
    const std::uint16_t port = local.type == Net_Address::Address_Type::IPv4 ? local.ipv4.port : local.ipv6.port;
    cached_advertise_message = Advertisement{.service_name = service_name, .port = port}.write();
    return true;
}

bool Server::advertise_once() {
    for (const std::uint16_t port : ports_of(info_point_port_ranges, info_point_port_ranges_count)) {
        broadcast_address.set_port(port);
        if (int sent = 0; !info_point_socket.send_to(broadcast_address, cached_advertise_message, sent)) {
            Log::Err("advertise sending failed: " + info_point_socket.last_error_name());
            return false;
        }
    }
    return true;
}

void Server::stop() {
    accepting_socket.close();
    info_point_socket.close();
    initialized = false;
}

}  // namespace zun
