#pragma once

#include <functional>

#include "morlinx/net/advertisement.h"
#include "morlinx/net/port_ranges.h"
#include "morlinx/net/socket.h"

namespace zun {

inline constexpr int ZUN_CLIENT_MAX_DISCOVERY_SOCKETS = 64;
inline constexpr int ZUN_CLIENT_MAX_DISCOVERED_SERVERS = 128;

/// Listens for the announcements of a `Server`, and connects to one. Nothing happens unless it is polled.
class Client {
public:
    /// Is given a service's name with a zero after its 256 bytes.
    using Match_Service_Name = std::function<bool(const std::array<std::uint8_t, 257>&)>;

    Port_Ranges discovery_port_ranges{};
    int discovery_port_ranges_count = 0;
    std::array<Socket, ZUN_CLIENT_MAX_DISCOVERY_SOCKETS> discovery_sockets;
    int discovery_sockets_count = 0;

    /// A server is entered each time it is heard, and the list is never emptied here.
    std::array<Net_Address, ZUN_CLIENT_MAX_DISCOVERED_SERVERS> discovered_servers;
    std::array<float, ZUN_CLIENT_MAX_DISCOVERED_SERVERS> discovered_servers_discovery_time{};
    int discovered_servers_count = 0;

    Match_Service_Name service_matcher;
    Service_Name comparison_buffer{};  ///< The name looked for when there is no matcher.

    Socket main_socket;

    /// False when there are 16 ranges already.
    bool add_discovery_port_range(std::uint16_t start_port, std::uint16_t end_port);
    bool add_discovery_port(std::uint16_t port) { return add_discovery_port_range(port, port); }

    /// Opens the first 64 of the ports that can be had. "0.0.0.0" hears broadcasts on every interface.
    bool init_discovery(std::string_view address_str, bool nonblocking);
    /// Reads at most `count_per_port` datagrams from each socket, and counts the servers that it entered.
    bool discover(std::uint32_t count_per_port, std::uint32_t& out_discovered_count);
    bool close_discovery();

    /// `options` are those of `Server::Option`. Also true while a non-blocking connection is under way.
    bool connect_to_address(const Net_Address& server_address, int options, Socket::Protocol_Type protocol_type);
    bool connect_to_index(std::uint32_t discovered_server_index, int options, Socket::Protocol_Type protocol_type);
    bool disconnect() { return main_socket.close(); }

private:
    bool matches(const Service_Name& name) const;
    bool record_server(engine::ByteView datagram, Net_Address sender);
    bool prepare_main_socket(int options, Socket::Protocol_Type protocol_type);
    bool connection_is_under_way() const;
};

}  // namespace zun
