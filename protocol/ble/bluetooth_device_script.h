#pragma once

#include <map>
#include <span>

#include "engine/scene/component.h"
#include "protocol/bytes.h"

namespace DalvaneAPI::Platforms::BLE {

/// Receives the Bluetooth plug-in's replies, and calls what `BLEInterface` has registered for each. A slot holds one
/// callback, so one board is served at a time. A reply that is unknown or lacks fields is ignored. Main thread.
class BluetoothDeviceScript : public engine::Component {
public:
    using Text = const std::string&;
    template <class... Args>
    using Action = std::function<void(Args...)>;
    /// By device, then by characteristic.
    template <class... Args>
    using ActionMap = std::map<std::string, std::map<std::string, Action<Args...>>>;

    /// The addresses that have been reported, and are not reported again.
    std::vector<std::string> DiscoveredDeviceList;

    Action<> InitializedAction;
    Action<> DeinitializedAction;
    Action<Text> ErrorAction;
    Action<Text> ServiceAddedAction;
    Action<> StartedAdvertisingAction, StoppedAdvertisingAction;  ///< No reply reaches them: a host never advertises.
    Action<Text, Text> DiscoveredPeripheralAction;                ///< Address and name.
    /// Address, name, signal strength and advertising data; also for an address that has been reported before.
    Action<Text, Text, int, ByteView> DiscoveredPeripheralWithAdvertisingInfoAction;
    Action<Text, Text> RetrievedConnectedPeripheralAction;
    Action<Text, ByteView> PeripheralReceivedWriteDataAction;
    Action<Text> ConnectedPeripheralAction;
    Action<Text> ConnectedDisconnectPeripheralAction;  ///< For every disconnection.
    Action<Text> DisconnectedPeripheralAction;         ///< For the one that was asked for: it runs once.
    Action<Text, Text> DiscoveredServiceAction;
    Action<Text, Text, Text> DiscoveredCharacteristicAction;
    Action<Text> DidWriteCharacteristicAction;
    Action<Text> ReadyAction;
    Action<Text, Text, ByteView> DataReceived;  ///< Address and characteristic, both in upper case, and the bytes.

    ActionMap<Text> DidUpdateNotificationStateForCharacteristicAction;
    ActionMap<Text, Text> DidUpdateNotificationStateForCharacteristicWithDeviceAddressAction;
    ActionMap<Text, ByteView> DidUpdateCharacteristicValueAction;
    ActionMap<Text, Text, ByteView> DidUpdateCharacteristicValueWithDeviceAddressAction;

    static void describe(engine::Describe<BluetoothDeviceScript>& type);

    /// The slot of the write confirmation. Unlike the others it may be set from any thread.
    void set_ValueForDescriptorWritten(Action<Text> action);

    /// A keyword and its arguments, joined by '~'.
    void OnBluetoothMessage(std::string_view message);
    void OnBluetoothData(Text address, Text characteristic, std::string_view base64Data);
    void OnBluetoothData(std::string_view base64Data) { OnBluetoothData("", "", base64Data); }
    void OnPeripheralData(Text characteristic, std::string_view base64Data);

private:
    using Fields = std::span<const std::string>;

    void on_destroy() override;

    void handle_deinitialized();
    void handle_discovery(Fields fields);
    void handle_disconnection(Text address);
    void handle_write_confirmation(Text address);
    void handle_notification_state(Text device, Text characteristic);

    std::mutex confirmation_mutex_;
    Action<Text> ValueForDescriptorWritten;
};

/// In ASCII only, as addresses and UUIDs are.
std::string upper_case(std::string text);

}  // namespace DalvaneAPI::Platforms::BLE
