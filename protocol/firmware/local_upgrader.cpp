#include "protocol/firmware/local_upgrader.h"

#include <stdexcept>

#include "engine/base/files.h"
#include "protocol/device.h"

namespace DalvaneAPI::FirmwareUpgrade {

using enum Upgrader::UpgradeProcessStatus;
using enum Upgrader::UpgradeProcessError;
using Stage = DataBlocks::FirmwareDataBlock::Stage;

LocalUpgrader::LocalUpgrader(std::shared_ptr<Device> device, const std::string& binaryPath)
    : Upgrader(std::move(device)) {
    set_BinaryPath(binaryPath);
    _device->Firmware().OnBlockHandshake.add(*this, std::bind_front(&LocalUpgrader::HandleBlockHandshake, this));
    _device->Firmware().OnUpgradeProcessACK.add(*this, std::bind_front(&LocalUpgrader::HandleUpgradeProcessACK, this));
}

std::optional<std::string> LocalUpgrader::BinaryPath() const {
    const std::lock_guard lock(mutex_);
    return _binaryPath;
}

void LocalUpgrader::set_BinaryPath(const std::string& path) {
    const std::lock_guard lock(mutex_);
    _binaryPath = engine::folder_exists(path) ? std::optional(path) : std::nullopt;
}

Upgrader::UpgradeProcessError LocalUpgrader::Start() {
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    const std::lock_guard lock(mutex_);
    if (!_binaryPath) return INVALID_BINARY_PATH;
    if (!engine::file_exists(*_binaryPath + "/" + slot_file_name(0))) return BINARY_FILE_NOT_FOUND;
    if (under_way()) return NO_ERROR;

    status_ = STARTED;
    _currentBlockIndex = 0;
    _upgradeBlocks.clear();
    _device->Firmware().StartUpgrade();
    return NO_ERROR;
}

bool LocalUpgrader::Abort() {
    const std::lock_guard lock(mutex_);
    if (!under_way()) return false;
    status_ = ABORTED;
    return true;
}

Upgrader::UpgradeProcessError LocalUpgrader::Resume() {
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    std::unique_lock lock(mutex_);
    if (status_ != SUSPENDED) return NO_ERROR;
    status_ = RUNNING;
    const UpgradeProcessError result = ForwardBlockToDevice();
    lock.unlock();
    report(result);
    return NO_ERROR;
}

Upgrader::UpgradeProcessError LocalUpgrader::ForwardBlockToDevice() {
    if (_currentBlockIndex >= _upgradeBlocks.size()) return NO_ERROR;
    const Firmware::UpgradeBlock& block = _upgradeBlocks[_currentBlockIndex++];
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    send(block);
    return NO_ERROR;
}

Upgrader::UpgradeProcessError LocalUpgrader::open_session(ByteView session_data) try {
    _upgradeBlocks.clear();
    const Firmware::StartDalvaneSession session(session_data);
    auto blocks = _binaryPath ? Firmware::DeserializeUpgradeBlocks(slot_file_name(session.ActiveSlot), *_binaryPath)
                              : std::nullopt;
    if (!blocks) return DESERIALIZATION_ERROR;
    _upgradeBlocks = std::move(*blocks);
    return ForwardBlockToDevice();
} catch (const std::out_of_range&) {
    return DESERIALIZATION_ERROR;
}

void LocalUpgrader::HandleBlockHandshake(std::uint8_t state_id, std::uint16_t block_index, std::uint16_t total_blocks,
                                         std::uint8_t, ByteView block_data) {
    const bool asks_for_next =
        state_id == Stage::next || (state_id == Stage::request && block_index == total_blocks - 1);
    if (state_id != Stage::session && !asks_for_next) return;
    std::unique_lock lock(mutex_);
    const UpgradeProcessError result = asks_for_next ? ForwardBlockToDevice() : open_session(block_data);
    lock.unlock();
    report(result);
}

/// After the last block of an answer nothing is sent: the board's next handshake asks for more.
Upgrader::UpgradeProcessError LocalUpgrader::go_on_after(std::uint16_t last_ack) {
    if (_currentBlockIndex == 0 || _currentBlockIndex > _upgradeBlocks.size()) return NO_ERROR;
    const Firmware::UpgradeBlock& last_sent = _upgradeBlocks[_currentBlockIndex - 1];
    _upgradeCurrentBlock = last_sent.index + 1;
    _upgradeTotalBlocks = last_sent.totalBlocks;
    status_ = RUNNING;
    return last_ack == last_sent.totalBlocks - 1 ? NO_ERROR : ForwardBlockToDevice();
}

void LocalUpgrader::HandleUpgradeProcessACK(std::uint8_t state_id, std::uint16_t last_ack, std::uint8_t status) {
    std::unique_lock lock(mutex_);
    if (ignores_acknowledgements()) return;
    if (state_id == Stage::success) status_ = DONE;
    const UpgradeProcessError result = state_id == Stage::image ? go_on_after(last_ack) : NO_ERROR;
    lock.unlock();

    OnUpgradeACK(state_id, last_ack, status);
    if (state_id == Stage::success) OnUpgradeSuccessful();
    report(result);
}

}  // namespace DalvaneAPI::FirmwareUpgrade
