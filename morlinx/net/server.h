#pragma once

#include "morlinx/net/advertisement.h"
#include "morlinx/net/port_ranges.h"
#include "morlinx/net/socket.h"

namespace zun {

/// A named service on the local network: it announces itself by UDP and takes connections by TCP.
/// Give it a name and ports, `init` and `start` it, then call `advertise_once` and accept as often as you like.
class Server {
public:
    /// Flags, which the client reads too.
    struct Option {
        static constexpr int NONE = 0, NONBLOCKING = 1, TCPNODELAY = 2, DEFAULT = NONBLOCKING;
    };

    Service_Name service_name{};
    Advertisement::Datagram cached_advertise_message{};  ///< Built by `start`.
    Socket info_point_socket;
    Net_Address broadcast_address;  ///< Where announcements go. Set by `init`.
    Port_Ranges info_point_port_ranges{};
    std::uint32_t info_point_port_ranges_count = 0;

    Socket accepting_socket;
    Port_Ranges accepting_port_ranges{};
    std::uint32_t accepting_port_ranges_count = 0;
    bool initialized = false;

    /// The ports on which clients listen for announcements. False when there are 16 ranges already.
    bool add_info_point_port_range(std::uint16_t start_port, std::uint16_t end_port);
    bool add_info_point_port(std::uint16_t port) { return add_info_point_port_range(port, port); }
    /// The ports of which it takes the first that is free.
    bool add_accepting_port_range(std::uint16_t start_port, std::uint16_t end_port);
    bool add_accepting_port(std::uint16_t port) { return add_accepting_port_range(port, port); }

    /// Without an address it accepts on every interface.
    bool init(int options, std::optional<std::string_view> local_address_str = std::nullopt);
    bool start();
    /// To every port of every range; it stops at the first failure.
    bool advertise_once();
    Socket accept_single_client() { return accepting_socket.accept(); }
    void stop();

private:
    bool bind_first_free_port(std::string_view address);
};

}  // namespace zun
