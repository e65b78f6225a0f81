#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "simulator/board/board.h"

namespace sim {

class BluetoothLink;
class SerialLink;

/// The table on which the simulated boards stand, and the link by which the host reaches them. As a system of the
/// world it keeps them running: `engine::world().find_system<sim::Tabletop>()` is null when the board is real.
class Tabletop : public engine::System {
public:
    static constexpr const char* default_board_name = "Nubo";

    /// With one board, and no link yet.
    Tabletop();
    ~Tabletop() override;

    /// Puts the boards behind the Bluetooth plug-in. Before the host is made.
    void offer_bluetooth();
    /// Gives each board a port in the folder: ttyACM0, ttyACM1 and so on. Throws when they cannot be made.
    void offer_serial_ports(std::string folder);

    /// Exactly these boards are on the table from now on. One that was there before stays as it is.
    void set_boards(const std::vector<std::string>& names);
    int board_count() const { return static_cast<int>(boards_.size()); }
    Board& board(int index) const { return *boards_.at(index); }
    /// The one that is played with: the last that the host has linked, or else the first. There always is one, though
    /// on an empty table no host can reach it.
    Board& board() const { return *in_use_; }

    /// Lets the boards catch up with the clock, and moves their bytes.
    void poll() override;

private:
    void connect_links();

    std::vector<std::shared_ptr<Board>> boards_;
    std::shared_ptr<Board> in_use_;
    std::shared_ptr<BluetoothLink> radio_;
    std::string port_folder_;
    std::map<std::shared_ptr<Board>, std::unique_ptr<SerialLink>> cables_;
};

}  // namespace sim
