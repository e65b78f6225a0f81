// uses: protocol
// Any replies of the Bluetooth plug-in, one a line, to a host that is scanning and has a board connected.

#include <iostream>
#include <sstream>

#include "engine/scene/world.h"
#include "protocol/ble/bluetooth_device_script.h"
#include "protocol/ble/device_ble.h"
#include "protocol/ble/device_manager_ble.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ble = DalvaneAPI::Platforms::BLE;
    std::cout.setstate(std::ios::failbit);
    engine::Clock::start_virtual(0);
    engine::World world;
    ble::DeviceManager_BLE manager;
    manager.StartScan();
    const auto device = std::make_shared<ble::Device_BLE>("Board", "aa");
    device->Connect();
    const auto receiver = engine::find_component<ble::BluetoothDeviceScript>();
    receiver->OnBluetoothMessage("DeviceReady~aa");

    std::istringstream replies{std::string(engine::text_of({data, size}))};
    for (std::string reply; std::getline(replies, reply);) {
        receiver->OnBluetoothMessage(reply);
        device->LED().StopAll();
    }
    return 0;
}
