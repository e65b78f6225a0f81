#include "protocol/firmware/remote_upgrader.h"

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "protocol/device.h"

namespace DalvaneAPI::FirmwareUpgrade {

using enum Upgrader::UpgradeProcessStatus;
using enum Upgrader::UpgradeProcessError;
using Stage = DataBlocks::FirmwareDataBlock::Stage;

RemoteUpgrader::RemoteUpgrader(std::shared_ptr<Device> device, std::string ip, int port)
    : Upgrader(std::move(device)), _networkClient(std::move(ip), port) {
    _networkClient.OnPacketReceived.add(*this, [this](const Packet& packet) { PacketHandler(packet); });
    _networkClient.OnSocketError.add(*this, [this] { SocketErrorHandler(); });
    _networkClient.on_closed_by_server.add(*this, [this] { handle_server_closed(); });
    _device->Firmware().OnUpgradeProcessACK.add(*this, std::bind_front(&RemoteUpgrader::HandleUpgradeProcessACK, this));
    _device->Firmware().OnBlockHandshake.add(*this, std::bind_front(&RemoteUpgrader::ForwardBlocksToServer, this));
}

RemoteUpgrader::~RemoteUpgrader() {
    _networkClient.Disconnect();
    end_subscriptions();
}

void RemoteUpgrader::set_SerializationPath(const std::string& path) {
    const std::lock_guard lock(mutex_);
    _serializationPath = engine::folder_exists(path) ? path : ".";
}

Upgrader::UpgradeProcessError RemoteUpgrader::Start() {
    constexpr double connect_seconds = 1;
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    if (under_way()) return NO_ERROR;

    _networkClient.finish();
    std::unique_lock lock(mutex_);
    dialogue_ = {};
    _upgradeCurrentBlock = _upgradeTotalBlocks = 0;
    status_ = STARTED;
    lock.unlock();

    if (_networkClient.Connect()) engine::Clock::sleep(connect_seconds);
    lock.lock();
    if (!_networkClient.IsConnected()) {
        _networkClient.Disconnect();
        status_ = IDLE;
        return SERVER_CONNECTION_FAILED;
    }
    _device->Firmware().StartUpgrade();
    return NO_ERROR;
}

bool RemoteUpgrader::Abort() {
    const std::lock_guard lock(mutex_);
    if (!under_way()) return false;
    _networkClient.Disconnect();
    stop_forwarding(ABORTED);
    return true;
}

Upgrader::UpgradeProcessError RemoteUpgrader::Resume() {
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    const std::lock_guard lock(mutex_);
    if (status_ == SUSPENDED) status_ = RUNNING;
    return NO_ERROR;
}

void RemoteUpgrader::stop_forwarding(UpgradeProcessStatus status) {
    status_ = status;
    dialogue_._appToDevicePacket.reset();
    dialogue_.awaits_answer = false;
    _blockTxTimer.stop();
}

Upgrader::UpgradeProcessError RemoteUpgrader::ForwardBlockToDevice() {
    const Packet& answer = *dialogue_._appToDevicePacket;
    if (answer.Header.stateId == Packet::server_error_state) {
        stop_forwarding(IDLE);
        return SERVER_ERROR;
    }
    const auto block = answer.current_block();
    if (!block) {
        dialogue_._appToDevicePacket.reset();
        return NO_ERROR;
    }
    if (block->stateId == Stage::image) {
        _upgradeCurrentBlock = block->index;
        _upgradeTotalBlocks = block->totalBlocks;
        status_ = RUNNING;
    }
    if (Serialize && block->index >= dialogue_.first_unrecorded) {
        dialogue_._blocksToSerialize.push_back(*block);
        dialogue_.first_unrecorded = block->index + 1;
    }
    send(*block);
    _blockTxTimer.restart();
    return NO_ERROR;
}

void RemoteUpgrader::resend_block() {
    const std::lock_guard lock(mutex_);
    if (dialogue_._appToDevicePacket && status_ == RUNNING && _blockTxTimer.is_due()) ForwardBlockToDevice();
}

void RemoteUpgrader::PacketHandler(const Packet& p) {
    std::unique_lock lock(mutex_);
    if (!under_way()) return;
    dialogue_.awaits_answer = false;
    dialogue_._appToDevicePacket = p;
    dialogue_.first_unrecorded = 0;
    const UpgradeProcessError result = ForwardBlockToDevice();
    lock.unlock();
    report(result);
}

void RemoteUpgrader::SocketErrorHandler() {
    std::unique_lock lock(mutex_);
    if (status_ == DONE || status_ == ABORTED) return;
    stop_forwarding(IDLE);
    lock.unlock();
    report(SOCKET_EXCEPTION);
}

/// A server may hang up after its last answer, but not in place of one.
void RemoteUpgrader::handle_server_closed() {
    std::unique_lock lock(mutex_);
    if (!std::exchange(dialogue_.awaits_answer, false)) return;
    lock.unlock();
    SocketErrorHandler();
}

void RemoteUpgrader::ForwardBlocksToServer(std::uint8_t state_id, std::uint16_t block_index, std::uint16_t total_blocks,
                                           std::uint8_t, ByteView block_data) {
    std::unique_lock lock(mutex_);
    if (state_id == Stage::session && !block_data.empty()) dialogue_._activeSlot = block_data.back();
    if (block_index == dialogue_._blockNextIndex) {
        dialogue_._dataFromDevice.insert(dialogue_._dataFromDevice.end(), block_data.begin(), block_data.end());
        ++dialogue_._blockNextIndex;
    }
    if (total_blocks != dialogue_._blockNextIndex) return;

    const Packet request = Packet::request(state_id, std::exchange(dialogue_._dataFromDevice, {}));
    dialogue_._blockNextIndex = 0;
    dialogue_.awaits_answer = under_way();
    lock.unlock();
    if (_networkClient.IsConnected()) {
        _networkClient.SendData(request.Content());
    } else {
        handle_server_closed();
    }
}

void RemoteUpgrader::finish_upgrade() {
    _networkClient.Disconnect();
    stop_forwarding(DONE);
    if (Serialize)
        Firmware::SerializeUpgradeBlocks(dialogue_._blocksToSerialize, slot_file_name(dialogue_._activeSlot),
                                         _serializationPath);
}

void RemoteUpgrader::HandleUpgradeProcessACK(std::uint8_t state_id, std::uint16_t last_ack_block, std::uint8_t status) {
    std::unique_lock lock(mutex_);
    if (ignores_acknowledgements()) return;
    if (state_id == Stage::success) finish_upgrade();
    if (auto& answer = dialogue_._appToDevicePacket) {
        // The board's count decides, so an older acknowledgement makes the host go back.
        const int last_block = answer->TotalBlockCount() - 1;
        if (answer->CurrentBlockIndex < last_block && last_ack_block < last_block) {
            answer->CurrentBlockIndex = last_ack_block + 1;
            ForwardBlockToDevice();
        } else {
            answer.reset();
        }
    }
    lock.unlock();

    OnUpgradeACK(state_id, last_ack_block, status);
    if (state_id == Stage::success) OnUpgradeSuccessful();
}

}  // namespace DalvaneAPI::FirmwareUpgrade
