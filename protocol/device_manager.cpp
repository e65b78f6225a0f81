#include "protocol/device_manager.h"

namespace DalvaneAPI {

void DeviceManager::RemoveAllDevicesExcept(const Device& device) {
    for (const auto& other : Devices(_availableDevices)) {
        if (other.get() != &device) RemoveOneDevice(*other);
    }
}

void DeviceManager::RemoveOneDevice(const Device& device) {
    std::erase_if(_availableDevices, [&](const auto& listed) { return listed.get() == &device; });
}

}  // namespace DalvaneAPI
