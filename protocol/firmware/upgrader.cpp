#include "protocol/firmware/upgrader.h"

#include <fmt/core.h>

#include "protocol/device.h"

namespace DalvaneAPI::FirmwareUpgrade {

using enum Upgrader::UpgradeProcessStatus;
using enum Upgrader::UpgradeProcessError;

Upgrader::UpgradeProcessError Upgrader::Suspend() {
    if (!_device->IsConnected()) return DEVICE_NOT_CONNECTED;
    const std::lock_guard lock(mutex_);
    if (status_ == RUNNING) status_ = SUSPENDED;
    return NO_ERROR;
}

float Upgrader::UpgradeProgress() const {
    const std::lock_guard lock(mutex_);
    if (_upgradeTotalBlocks <= 1) return 0;
    const int whole_percent = _upgradeCurrentBlock * 100 / (_upgradeTotalBlocks - 1);
    return static_cast<float>(whole_percent) / 100;
}

std::string Upgrader::slot_file_name(int slot) { return fmt::format("Slot{0}.bin", slot); }

void Upgrader::report(UpgradeProcessError result) {
    if (result != NO_ERROR) OnUpgradeFailed(result);
}

void Upgrader::send(const Firmware::UpgradeBlock& block) {
    _device->Firmware().Upgrade(block.stateId, block.index, block.totalBlocks, block.effectiveSize, block.data,
                                Firmware::upgrade_bit_field);
}

bool Upgrader::under_way() const { return status_ == STARTED || status_ == RUNNING || status_ == SUSPENDED; }

bool Upgrader::ignores_acknowledgements() const { return status_ == ABORTED || status_ == SUSPENDED; }

}  // namespace DalvaneAPI::FirmwareUpgrade
