#pragma once

#include <string>

#include "engine/base/event.h"
#include "protocol/device_manager.h"

namespace DalvaneAPI::Platforms::BLE {

/// Scans for boards over Bluetooth LE, and lists them as `Device_BLE` objects.
class DeviceManager_BLE : public DeviceManager {
public:
    /// The service that boards advertise.
    static constexpr const char* ServiceUUID = "5656";

    engine::Event<const std::shared_ptr<Device>&> OnDeviceDiscovered;
    engine::Event<> OnBleDeviceManagerIsInitialized;

    /// Starts the plug-in.
    DeviceManager_BLE();

    bool IsBLEDeviceManagerInitialized() const { return _isInitialized; }
    void StartScan();
    void StopScan();

    /// Does not scan: it gives what the scans have found.
    const Devices& Discover() override { return _availableDevices; }
    /// What these two remove will be reported again.
    void ClearAvailableDevicesList() override;
    void RemoveAllDevicesExcept(const Device& device) override;

private:
    /// A callback that does nothing once this manager is gone.
    template <class... Args>
    auto weakly(void (DeviceManager_BLE::*handler)(Args...));

    void handle_initialized();
    void PeripheralDiscovered(const std::string& address, const std::string& name);
    bool IsNewDevice(const std::string& address) const;

    bool _isInitialized = false;
    std::shared_ptr<DeviceManager_BLE*> self_ = std::make_shared<DeviceManager_BLE*>(this);
};

}  // namespace DalvaneAPI::Platforms::BLE
