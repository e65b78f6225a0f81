#include "simulator/board/bluetooth_link.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/base/base64.h"
#include "engine/base/clock.h"

namespace sim {
namespace {

constexpr std::string_view board_service = "5656";
constexpr std::string_view events_characteristic = "fff16e80-cf3a-11e1-9ab4-0002a5d5c51b";
constexpr std::string_view streams_characteristic = "fff06e80-cf3a-11e1-9ab4-0002a5d5c51b";
constexpr std::size_t packet_size = 20;

}  // namespace

void BluetoothLink::update() {
    deliver_writes();
    if (connected_ && !connected_->is_linked()) drop_connection();
    for (const auto& board : boards_) {
        if (!board->is_reachable() || board->is_linked()) continue;
        const std::string address = board->identity().address();
        if (address == wanted_) {
            connect(board);
        } else if (scanned_ && std::ranges::count(*scanned_, board) == 0) {
            scanned_->push_back(board);
            reply(fmt::format("DiscoveredPeripheral~{}~{}", address, board->identity().name));
        }
    }
}

void BluetoothLink::androidBluetoothInitialize(bool, bool) { reply("Initialized"); }

void BluetoothLink::androidBluetoothScanForPeripheralsWithServices(const std::string& services, bool) {
    if (services.empty() || services.find(board_service) != std::string::npos) scanned_.emplace();
}

void BluetoothLink::androidBluetoothStopScan() { scanned_.reset(); }

void BluetoothLink::androidBluetoothConnectToPeripheral(const std::string& address) {
    if (connected_ && connected_->identity().address() == address) return reply("DeviceReady~" + address);
    wanted_ = address;
}

void BluetoothLink::androidBluetoothDisconnectPeripheral(const std::string& address) {
    deliver_writes();
    if (wanted_ == address) wanted_.clear();
    if (connected_ && connected_->identity().address() == address) return drop_connection();
    reply("DisconnectedPeripheral~" + address);
}

void BluetoothLink::androidSendBuffer(engine::ByteView bytes) {
    const std::lock_guard lock(writes_mutex_);
    writes_.push_back({engine::Clock::real_now(), {bytes.begin(), bytes.end()}});
}

void BluetoothLink::deliver_writes() {
    std::unique_lock lock(writes_mutex_);
    const std::vector<Write> writes = std::exchange(writes_, {});
    lock.unlock();
    for (const Write& write : writes) {
        if (!connected_ || !connected_->is_linked()) return;
        reply("valueForDescriptorWritten~" + connected_->identity().address());
        connected_->advance(write.time);
        connected_->receive(write.bytes);
    }
}

void BluetoothLink::drop_connection() {
    connected_->unlink();
    reply("DisconnectedPeripheral~" + std::exchange(connected_, nullptr)->identity().address());
}

void BluetoothLink::connect(const std::shared_ptr<Board>& board) {
    if (connected_) drop_connection();
    connected_ = board;
    const std::string address = std::exchange(wanted_, {});
    board->link([address](engine::ByteView frame, bool is_stream) {
        for (std::size_t sent = 0; sent < frame.size(); sent += packet_size) {
            const engine::ByteView packet = frame.subspan(sent, std::min(packet_size, frame.size() - sent));
            reply(fmt::format("DidUpdateValueForCharacteristic~{}~{}~{}", address,
                              is_stream ? streams_characteristic : events_characteristic,
                              engine::base64_encode(packet)));
        }
    });
    reply("ConnectedPeripheral~" + address);
    reply("DeviceReady~" + address);
}

}  // namespace sim
