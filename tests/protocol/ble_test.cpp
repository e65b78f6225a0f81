/*
 * Plays the part of the Bluetooth plug-in and checks what the BLE devices, their manager and the
 * characteristic subscriptions tell their listeners. A reply is text with fields joined by "~"; it
 * is posted to the plug-in's receiver and followed by a step of the test world, and notified bytes
 * travel in it as base64. Device events end up in one recorder, so a test can compare their kind,
 * number and order as a single text.
 */
#include "engine/base/base64.h"
#include "engine/device/bluetooth_plugin.h"
#include "engine/scene/messages.h"
#include "protocol/ble/ble_interface.h"
#include "protocol/ble/device_ble.h"
#include "protocol/ble/device_manager_ble.h"
#include "tests/protocol/loopback_device.h"
#include "tests/protocol/recorder.h"
#include "tests/support/world_test.h"

namespace DalvaneAPI::Platforms::BLE {
namespace {

using support::hex;

constexpr const char* primary = "fff16e80-cf3a-11e1-9ab4-0002a5d5c51b";
constexpr const char* secondary = "FFF06E80-CF3A-11E1-9AB4-0002A5D5C51B";

/// The plug-in is the null one, and the test writes its replies.
class Ble : public support::WorldTest {
protected:
    void reply(std::string message) {
        engine::post_message(engine::BluetoothPlugin::receiver, "OnBluetoothMessage", std::move(message));
        step();
    }
    void notify(std::string_view characteristic, std::string_view bytes) {
        reply(
            fmt::format("DidUpdateValueForCharacteristic~aa~{}~{}", characteristic, engine::base64_encode(hex(bytes))));
    }
    // Listens before Connect(), so that no event of the connection can be missed. The address
    // serves as the name too, which is why the recorder writes "connected aa".
    std::shared_ptr<Device> connect(const std::string& address) {
        const auto device = std::make_shared<Device_BLE>(address, address);
        heard.listen(device->OnDeviceConnected, "connected");
        heard.listen(device->OnDeviceDisconnected, "disconnected");
        heard.listen(device->Event().OnButtonEvent, "button");
        device->Connect();
        reply("DeviceReady~" + address);
        return device;
    }

    DeviceManager_BLE manager;
    support::Recorder heard;
};

// Round one tells "AB": the second "aa" is a repeat and "cc" has no name field. Keeping only A
// forgets B, so round two adds "B", and after the list is cleared round three adds "AB".
TEST_F(Ble, ReportsEachBoardOnceUntilItIsForgotten) {
    EXPECT_TRUE(manager.IsBLEDeviceManagerInitialized());
    std::string found;
    const auto listening = manager.OnDeviceDiscovered.subscribe([&](const auto& device) { found += device->Name(); });
    const auto advertise = [&] {
        for (const char* board : {"aa~A", "aa~A", "bb~B~-60~AAE=", "cc"})
            reply(std::string("DiscoveredPeripheral~") + board);
    };
    manager.StartScan();
    advertise();
    manager.RemoveAllDevicesExcept(*manager.AvailableDevices().at(0));
    advertise();
    manager.ClearAvailableDevicesList();
    advertise();
    EXPECT_EQ(found, "ABBAB");
}

// With one parser for both characteristics, the open frame of the secondary would swallow the
// primary's bytes. Button 8 arrives under a third id and is not heard.
TEST_F(Ble, HalfAFrameOnOneCharacteristicDoesNotDelayTheOther) {
    const auto device = connect("aa");
    notify(secondary, "B3 02 04");
    notify(primary, "B3 02 04 01 02 01");
    notify("180F", "B3 02 04 01 08 01");
    EXPECT_EQ(heard.take(), "connected aa; button 2 1");
    notify(secondary, "01 03 01");
    EXPECT_EQ(heard.take(), "button 3 1");
}

TEST_F(Ble, IgnoresRepliesThatAreDamagedOrNotItsOwn) {
    const auto device = connect("aa");
    for (const std::string& message :
         {std::string(), std::string("DeviceReady~aa"), std::string("DisconnectedPeripheral"),
          std::string("DisconnectedPeripheral~AA"), fmt::format("DidUpdateValueForCharacteristic~aa~{}", primary),
          fmt::format("DidUpdateValueForCharacteristic~aa~{}~sw!=", primary)}) {
        reply(message);
    }
    notify(primary, "B3 02 04 01 02 01");
    // Extra letters after the command's name do not stop it from ending the connection.
    reply("DisconnectedPeripheralAndMore~aa");
    EXPECT_EQ(heard.take(), "connected aa; button 2 1; disconnected aa");
}

// A requested disconnection is told twice in all, though IsConnected() stays true until the reply
// arrives; the unrequested one of "bb" is told once.
TEST_F(Ble, ARequestedDisconnectionIsToldTwiceAndNeverAgain) {
    const auto first = connect("aa");
    first->Disconnect();
    EXPECT_TRUE(first->IsConnected());
    reply("DisconnectedPeripheral~aa");
    EXPECT_FALSE(first->IsConnected());
    const auto second = connect("bb");
    reply("DisconnectedPeripheral~bb");
    EXPECT_EQ(heard.take(), "connected aa; disconnected aa; disconnected aa; connected bb; disconnected bb");
}

TEST_F(Ble, ConfirmsTheLatestWriteAndOutlivesItsDevices) {
    auto device = connect("aa");
    heard.listen(device->OnDataSent, "sent");
    device->Debug_Write_Custom_Frame(hex("01"));
    device->LED().StopAll();
    // Two frames were written before this one confirmation, and only the later, StopAll's, is
    // reported as sent.
    reply("valueForDescriptorWritten~aa");
    device.reset();
    reply("valueForDescriptorWritten~aa");
    reply("DisconnectedPeripheral~aa");
    EXPECT_EQ(heard.take(), "connected aa; sent [179, 6, 5, 11, 255, 99, 14]");
}

TEST_F(Ble, KnowsACharacteristicByBothOfItsNames) {
    std::string states;
    BLEInterface::SubscribeCharacteristic(
        "aa", "180f", "2a19", [&](const std::string& id) { states += id + ' '; }, nullptr);
    // The address and the id match whatever their case, and the callback gets the id as the reply
    // spells it.
    reply("DidUpdateNotificationStateForCharacteristic~AA~2A19");
    reply("DidUpdateNotificationStateForCharacteristic~AA~00002a19-0000-1000-8000-00805f9b34fb");
    BLEInterface::UnSubscribeCharacteristic("aa", "180f", "2a19");
    reply("DidUpdateNotificationStateForCharacteristic~AA~2A19");
    EXPECT_EQ(states, "2A19 00002a19-0000-1000-8000-00805f9b34fb ");
}

}  // namespace
}  // namespace DalvaneAPI::Platforms::BLE
