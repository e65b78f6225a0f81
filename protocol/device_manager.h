#pragma once

#include <memory>
#include <vector>

namespace DalvaneAPI {

class Device;

/// Finds the boards that one kind of link can reach. Main thread.
class DeviceManager {
public:
    using Devices = std::vector<std::shared_ptr<Device>>;

    /// What the lists reserve; they can grow beyond it.
    static constexpr int MaxDeviceCount = 8;

    DeviceManager() { _availableDevices.reserve(MaxDeviceCount); }
    virtual ~DeviceManager() = default;

    /// Refreshes and returns the available boards.
    virtual const Devices& Discover() = 0;
    virtual void ClearAvailableDevicesList() { _availableDevices.clear(); }
    virtual void RemoveAllDevicesExcept(const Device& device);
    virtual void RemoveOneDevice(const Device& device);

    /// In the order in which they were found.
    const Devices& AvailableDevices() const { return _availableDevices; }

protected:
    Devices _availableDevices;
};

}  // namespace DalvaneAPI
