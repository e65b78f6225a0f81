#include "protocol/ble/device_manager_ble.h"

#include <algorithm>

#include "protocol/ble/ble_interface.h"
#include "protocol/ble/device_ble.h"

namespace DalvaneAPI::Platforms::BLE {
namespace {

const std::string& address_of(const Device& device) { return dynamic_cast<const Device_BLE&>(device).Address(); }

}  // namespace

template <class... Args>
auto DeviceManager_BLE::weakly(void (DeviceManager_BLE::*handler)(Args...)) {
    return [weak = std::weak_ptr(self_), handler](Args... args) {
        if (const auto self = weak.lock()) (**self.*handler)(args...);
    };
}

DeviceManager_BLE::DeviceManager_BLE() {
    BLEInterface::Initialize(weakly(&DeviceManager_BLE::handle_initialized), [](const std::string&) {
        BLEInterface::Log("[DeviceManager_BLE] Initialization had failed");
    });
}

void DeviceManager_BLE::handle_initialized() {
    _isInitialized = true;
    BLEInterface::Log("[DeviceManager_BLE] Initialization had succeeded");
    OnBleDeviceManagerIsInitialized();
}

void DeviceManager_BLE::StartScan() {
    BLEInterface::StopScan();
    BLEInterface::ScanForPeripheralsWithServices({ServiceUUID}, weakly(&DeviceManager_BLE::PeripheralDiscovered),
                                                 nullptr, false);
}

void DeviceManager_BLE::StopScan() { BLEInterface::StopScan(); }

void DeviceManager_BLE::ClearAvailableDevicesList() {
    DeviceManager::ClearAvailableDevicesList();
    BLEInterface::ClearDiscoveredDeviceList();
}

void DeviceManager_BLE::RemoveAllDevicesExcept(const Device& device) {
    DeviceManager::RemoveAllDevicesExcept(device);
    BLEInterface::RemoveAllDiscoveredDevicesExcept(address_of(device));
}

void DeviceManager_BLE::PeripheralDiscovered(const std::string& address, const std::string& name) {
    if (!IsNewDevice(address)) return;
    const std::shared_ptr<Device> device = std::make_shared<Device_BLE>(name, address);
    _availableDevices.push_back(device);
    OnDeviceDiscovered(device);
}

bool DeviceManager_BLE::IsNewDevice(const std::string& address) const {
    return std::ranges::none_of(_availableDevices, [&](const auto& device) { return address_of(*device) == address; });
}

}  // namespace DalvaneAPI::Platforms::BLE
