/*
 * Finds servers by listening for their datagrams, then opens one connection to a chosen server.
 * Port ranges come first, then init_discovery binds a socket to each port, and repeated calls of
 * discover add what is heard to a fixed list. connect_to_index picks from that list, while
 * connect_to_address needs no discovery. Both set up the same main socket, whose last error tells
 * a connection still being made from a failed one.
 */
#include "morlinx/net/client.h"

#include <fmt/core.h>

#include <algorithm>

#include "morlinx/core/log.h"
#include "morlinx/net/server.h"

namespace zun {

bool Client::add_discovery_port_range(std::uint16_t start_port, std::uint16_t end_port) {
    return add_port_range(discovery_port_ranges, discovery_port_ranges_count, start_port, end_port);
}

bool Client::init_discovery(std::string_view address_str, bool nonblocking) {
    discovery_sockets_count = 0;
    for (const std::uint16_t port : ports_of(discovery_port_ranges, discovery_port_ranges_count)) {
        if (discovery_sockets_count == ZUN_CLIENT_MAX_DISCOVERY_SOCKETS) break;

        // The count moves on only after a successful bind, so a port that fails leaves its slot,
        // reset to a fresh socket, for the next port.
        Socket& socket = discovery_sockets[discovery_sockets_count];
        const bool opened = socket.init(Socket::Protocol_Type::IPV4_UDP);
        if (opened && socket.enable_reuseaddr(true) && socket.enable_broadcast(true) &&
            socket.set_nonblocking(nonblocking) && socket.bind(address_str, port)) {
            ++discovery_sockets_count;
        } else {
            if (opened) socket.close();
            socket = Socket();
        }
    }
    return discovery_sockets_count > 0;
}

bool Client::discover(std::uint32_t count_per_port, std::uint32_t& out_discovered_count) {
    // A UDP length fits in 16 bits, so no datagram is cut short here. Advertisement::read sees the
    // true length and can refuse a wrong one.
    constexpr std::size_t largest_datagram = 65535;
    engine::Bytes buffer(largest_datagram);
    bool all_well = discovery_sockets_count > 0;
    out_discovered_count = 0;

    for (Socket& socket : std::span(discovery_sockets).first(discovery_sockets_count)) {
        for (std::uint32_t read = 0; read < count_per_port; ++read) {
            Net_Address sender;
            int length = 0;
            if (!socket.receive_from(sender, buffer, length)) {
                // Any failure ends this socket's turn, but only an unspecified error makes the
                // result false; running out of datagrams is no fault.
                all_well &= socket.last_error != Socket::Error::UNSPECIFIED_ERROR;
                break;
            }
            out_discovered_count += record_server(std::span(buffer).first(length), sender);
        }
    }
    return all_well;
}

// Without a matcher all 256 bytes are compared, padding included, so `comparison_buffer` must be
// filled with zeros after the name.
bool Client::matches(const Service_Name& name) const {
    if (!service_matcher) return name == comparison_buffer;
    std::array<std::uint8_t, 257> terminated{};
    std::ranges::copy(name, terminated.begin());
    return service_matcher(terminated);
}

bool Client::record_server(engine::ByteView datagram, Net_Address sender) {
    const auto advertisement = Advertisement::read(datagram);
    if (!advertisement || !matches(advertisement->service_name)) return false;

    if (sender.type == Net_Address::Address_Type::BLUETOOTH_COMM) Log::Err("client only supports IP");
    // The datagram gives only a port. The host is the address it came from, and its source port is
    // replaced by the advertised one.
    if (!sender.set_port(advertisement->port) || !sender.build_platform()) {
        Log::Err("failed to build net address of discovered server");
        return false;
    }
    if (discovered_servers_count == ZUN_CLIENT_MAX_DISCOVERED_SERVERS) return false;

    discovered_servers[discovered_servers_count] = sender;
    discovered_servers_discovery_time[discovered_servers_count] = -1;
    ++discovered_servers_count;
    return true;
}

bool Client::close_discovery() {
    return std::ranges::all_of(std::span(discovery_sockets).first(discovery_sockets_count), &Socket::close);
}

// The modes are set before connecting, since a non-blocking connect depends on the socket already
// being in that mode.
bool Client::prepare_main_socket(int options, Socket::Protocol_Type protocol_type) {
    return main_socket.init(protocol_type) && main_socket.set_nonblocking(options & Server::Option::NONBLOCKING) &&
           main_socket.set_tcp_nodelay(options & Server::Option::TCPNODELAY);
}

// Judges by the last error, so call it straight after a failed connect, before another operation
// on the socket can change it.
bool Client::connection_is_under_way() const {
    return main_socket.last_error == Socket::Error::CONNECTION_IN_PROGRESS ||
           (main_socket.last_error == Socket::Error::OTHER_OP_RUNNING_PLEASE_RETRY && main_socket.mode_is_nonblocking);
}

bool Client::connect_to_address(const Net_Address& server_address, int options, Socket::Protocol_Type protocol_type) {
    if (!prepare_main_socket(options, protocol_type)) return false;

    const bool connected = main_socket.connect(server_address);
    const auto spelt = [](bool flag) { return flag ? "True" : "False"; };
    Log::Dbg(fmt::format("ret = {} main_socket.last_error = {} {} main_socket.mode_is_nonblocking = {}",
                         spelt(connected), main_socket.last_error_name(), static_cast<int>(main_socket.last_error),
                         spelt(main_socket.mode_is_nonblocking)));
    return connected || connection_is_under_way();
}

bool Client::connect_to_index(std::uint32_t discovered_server_index, int options, Socket::Protocol_Type protocol_type) {
    // The index is tested first, so a bad one leaves the main socket untouched.
    return std::cmp_less(discovered_server_index, discovered_servers_count) &&
           prepare_main_socket(options, protocol_type) &&
           (main_socket.connect(discovered_servers[discovered_server_index]) || connection_is_under_way());
}

}  // namespace zun
