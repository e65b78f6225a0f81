#pragma once

#include <memory>
#include <string>

#include "engine/base/bytes.h"

namespace engine {

/// The radio of Bluetooth LE. No call returns anything: results come in a later frame, as texts of fields joined by
/// '~' that are posted to the object named `receiver`.
///
/// This base is the null version, which never answers. `androidSendBuffer` and `androidBluetoothLog` may come from
/// any thread, the rest from the main one.
class BluetoothPlugin {
public:
    static constexpr const char* receiver = "BluetoothLEReceiver";

    /// The one that was installed, or else the null version.
    static std::shared_ptr<BluetoothPlugin> getInstance();
    /// Before anything looks for a board. Null goes back to the null version.
    static void install(std::shared_ptr<BluetoothPlugin> plugin);

    virtual ~BluetoothPlugin() = default;

    virtual void androidBluetoothLog(const std::string& /*message*/) {}
    /// Answers "Initialized" or "Error~reason".
    virtual void androidBluetoothInitialize(bool /*as_central*/, bool /*as_peripheral*/) {}
    virtual void androidBluetoothDeInitialize() {}
    /// Holds the answers back, or lets them go.
    virtual void androidBluetoothPause(bool /*paused*/) {}

    /// Answers "DiscoveredPeripheral~address~name" for each device with one of the services, which are joined by '|'.
    virtual void androidBluetoothScanForPeripheralsWithServices(const std::string& /*services*/, bool /*rssi_only*/) {}
    /// Answers "RetrievedConnectedPeripheral~address~name" for each of them that is connected.
    virtual void androidBluetoothRetrieveListOfPeripheralsWithServices(const std::string& /*services*/) {}
    virtual void androidBluetoothStopScan() {}

    /// Answers "DeviceReady~address" once notifications are on. Each of those is then
    /// "DidUpdateValueForCharacteristic~address~characteristic~Base64", and a loss "DisconnectedPeripheral~address".
    virtual void androidBluetoothConnectToPeripheral(const std::string& /*address*/) {}
    /// Always answers "DisconnectedPeripheral~address".
    virtual void androidBluetoothDisconnectPeripheral(const std::string& /*address*/) {}
    virtual void androidBluetoothDisconnectAll() {}
    /// To the device that was connected last, in as many packets as it takes. Answers
    /// "valueForDescriptorWritten~address".
    virtual void androidSendBuffer(ByteView /*bytes*/) {}

    /// Names one characteristic of one device.
    struct Characteristic {
        std::string device, service, id;
    };

    virtual void androidReadCharacteristic(const Characteristic&) {}
    virtual void androidWriteCharacteristic(const Characteristic&, ByteView, int /*length*/, bool /*with_response*/) {}
    virtual void androidSubscribeCharacteristic(const Characteristic&) {}
    virtual void androidUnsubscribeCharacteristic(const Characteristic&) {}

protected:
    /// Any thread.
    static void reply(std::string message);
};

}  // namespace engine
