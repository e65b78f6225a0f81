#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include "simulator/board/board.h"

namespace support {

/// Plays BlueZ on the bus that DBUS_SYSTEM_BUS_ADDRESS names, with a simulated board in range and two devices that a
/// scan should pass over.
class BluezStandIn {
public:
    sim::Board board;
    int connections = 0;
    bool discovering = false;  ///< Between StartDiscovery and StopDiscovery, which each refuse to come twice.
    std::vector<std::size_t> write_sizes;

    explicit BluezStandIn(bool has_adapter, const std::string& board_name = "Nubo");

    /// Answers what has been asked, and lets the board's time pass.
    void serve(double now);

private:
    using Properties = std::map<std::string, sdbus::Variant>;
    using Objects = std::map<sdbus::ObjectPath, std::map<std::string, Properties>>;

    void add_adapter();
    void add_board();
    sdbus::IObject& add(const std::string& path, const std::string& interface, const Properties& properties);
    void change(const std::string& path, const Properties& changed);
    void notify(engine::ByteView frame, bool is_stream);
    void drop_link();

    std::unique_ptr<sdbus::IConnection> bus_;
    std::map<std::string, std::unique_ptr<sdbus::IObject>> served_;
    Objects objects_;
    std::map<std::string, bool> notifying_;
    bool connected_ = false;
};

}  // namespace support
