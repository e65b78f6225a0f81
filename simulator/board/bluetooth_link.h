#pragma once

#include <mutex>
#include <vector>

#include "engine/device/bluetooth_plugin.h"
#include "simulator/board/board.h"

namespace sim {

/// A radio with simulated boards in its range. Like a real one it never answers within the call, and it cuts what a
/// board sends into 20-byte notifications: events and answers on one characteristic, streams on the other.
class BluetoothLink : public engine::BluetoothPlugin {
public:
    using Boards = std::vector<std::shared_ptr<Board>>;

    void set_boards(Boards boards) { boards_ = std::move(boards); }
    /// Hands the host's writes to its board, and tells of boards that have come or gone. Once a frame.
    void update();

    void androidBluetoothInitialize(bool, bool) override;
    void androidBluetoothScanForPeripheralsWithServices(const std::string& services, bool) override;
    void androidBluetoothStopScan() override;
    void androidBluetoothConnectToPeripheral(const std::string& address) override;
    void androidBluetoothDisconnectPeripheral(const std::string& address) override;
    void androidSendBuffer(engine::ByteView bytes) override;

private:
    struct Write {
        double time;  ///< Kept, so that pauses which the host sleeps through within one frame still count.
        engine::Bytes bytes;
    };

    void deliver_writes();
    void drop_connection();
    void connect(const std::shared_ptr<Board>& board);

    Boards boards_;
    std::optional<Boards> scanned_;  ///< While a scan runs: the boards that it has reported.
    std::string wanted_;             ///< The address that is being connected, for as long as that takes.
    std::shared_ptr<Board> connected_;
    std::mutex writes_mutex_;
    std::vector<Write> writes_;
};

}  // namespace sim
