#pragma once

#include "protocol/ble/bluetooth_device_script.h"

/// The bridge to the Bluetooth plug-in: each operation registers the callbacks that its replies will reach, and
/// calls the plug-in. Before `Initialize` they do nothing. Main thread, but for `Log` and `ORVIK_sendData`.
namespace DalvaneAPI::Platforms::BLE::BLEInterface {

using Text = BluetoothDeviceScript::Text;
template <class... Args>
using Action = BluetoothDeviceScript::Action<Args...>;

enum class CBCharacteristicProperties {
    CBCharacteristicPropertyBroadcast = 1,
    CBCharacteristicPropertyRead = 2,
    CBCharacteristicPropertyWriteWithoutResponse = 4,
    CBCharacteristicPropertyWrite = 8,
    CBCharacteristicPropertyNotify = 16,
    CBCharacteristicPropertyIndicate = 32,
    CBCharacteristicPropertyAuthenticatedSignedWrites = 64,
    CBCharacteristicPropertyExtendedProperties = 128,
    CBCharacteristicPropertyNotifyEncryptionRequired = 256,
    CBCharacteristicPropertyIndicateEncryptionRequired = 512,
};

enum class CBAttributePermissions {
    CBAttributePermissionsReadable = 1,
    CBAttributePermissionsWriteable = 2,
    CBAttributePermissionsReadEncryptionRequired = 4,
    CBAttributePermissionsWriteEncryptionRequired = 8,
};

void Log(Text message);

/// Makes the receiver object, or binds the one that is there. `onInit` runs at once, and again when the plug-in is
/// ready.
void Initialize(Action<> onInit, Action<Text> onError);
void DeInitialize(Action<> onDone);
/// Destroys the receiver object.
void FinishDeInitialize();
/// For the receiver, as it is destroyed.
void forget_receiver(const BluetoothDeviceScript& receiver);
void PauseMessages(bool isPaused);

void ScanForPeripheralsWithServices(const std::vector<std::string>& serviceUUIDs, Action<Text, Text> onDiscovered,
                                    Action<Text, Text, int, ByteView> onDiscoveredWithInfo, bool rssiOnly);
void RetrieveListOfPeripheralsWithServices(const std::vector<std::string>& serviceUUIDs,
                                           Action<Text, Text> onRetrieved);
void StopScan();
void ClearDiscoveredDeviceList();
void RemoveAllDiscoveredDevicesExcept(Text address);

void ConnectToPeripheral(Text name, Action<Text> onConnected, Action<Text, Text> onService,
                         Action<Text, Text, Text> onCharacteristic, Action<Text> onDisconnected);
/// Connects a board, whose notifications then reach `onData`.
void ORVIK_ConnectToPeripheral(Text address, Action<Text> onConnected, Action<Text, Text> onService,
                               Action<Text, Text, Text> onCharacteristic, Action<Text> onReady,
                               Action<Text, Text, ByteView> onData, Action<Text> onDisconnected);
void DisconnectPeripheral(Text address, Action<Text> onDisconnected);
void DisconnectAll();
/// Sends to the board that was connected last. Only the latest write's callback is kept.
void ORVIK_sendData(ByteView frame, Action<Text> onWritten);

void ReadCharacteristic(Text name, Text service, Text characteristic, Action<Text, ByteView> onValue);
void WriteCharacteristic(Text name, Text service, Text characteristic, ByteView data, int length, bool withResponse,
                         Action<Text> onWritten);
void WriteDescriptor(Text name, Text service, Text characteristic, ByteView data, int length);
void SubscribeCharacteristic(Text name, Text service, Text characteristic, Action<Text> onState,
                             Action<Text, ByteView> onValue);
void SubscribeCharacteristicWithDeviceAddress(Text name, Text service, Text characteristic, Action<Text, Text> onState,
                                              Action<Text, Text, ByteView> onValue);
void UnSubscribeCharacteristic(Text name, Text service, Text characteristic);

/// The long form of a four-digit UUID; any other stays as it is.
std::string FullUUID(Text uuid);

}  // namespace DalvaneAPI::Platforms::BLE::BLEInterface
