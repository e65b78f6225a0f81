#include "protocol/ble/ble_interface.h"

#include <fmt/format.h>

#include "engine/device/bluetooth_plugin.h"
#include "engine/scene/scene.h"

namespace DalvaneAPI::Platforms::BLE::BLEInterface {
namespace {

using Plugin = engine::BluetoothPlugin;

/// The main thread changes the two below under this lock, and other threads read them under it. Held across a send,
/// it also keeps the frames of several threads apart.
std::mutex bridge_mutex;
std::weak_ptr<Plugin> _android;  ///< Weak, so that a radio and its thread end with whoever installed it.
engine::Ref<BluetoothDeviceScript> bluetoothDeviceScript;

/// The null version while there is none.
std::shared_ptr<Plugin> plugin() {
    const auto installed = _android.lock();
    return installed ? installed : std::make_shared<Plugin>();
}

template <class Slot>
void set_slot(Slot BluetoothDeviceScript::* slot, std::type_identity_t<Slot> action) {
    if (bluetoothDeviceScript) *bluetoothDeviceScript.*slot = std::move(action);
}

/// The plug-in may name a characteristic in either of two spellings.
template <class Map>
void set_entry(Map BluetoothDeviceScript::* map, const Plugin::Characteristic& where,
               const typename Map::mapped_type::mapped_type& action) {
    if (!bluetoothDeviceScript) return;
    std::string long_form = FullUUID(where.id);
    for (char& c : long_form) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto& entries = (*bluetoothDeviceScript.*map)[where.device];
    entries[where.id] = entries[long_form] = action;
}

Plugin::Characteristic in_upper_case(Text name, Text service, Text characteristic) {
    return {upper_case(name), upper_case(service), upper_case(characteristic)};
}

std::string joined(const std::vector<std::string>& uuids) { return fmt::to_string(fmt::join(uuids, "|")); }

void set_connection_slots(Action<Text> onConnected, Action<Text, Text> onService,
                          Action<Text, Text, Text> onCharacteristic, Action<Text> onDisconnected) {
    set_slot(&BluetoothDeviceScript::ConnectedPeripheralAction, std::move(onConnected));
    set_slot(&BluetoothDeviceScript::DiscoveredServiceAction, std::move(onService));
    set_slot(&BluetoothDeviceScript::DiscoveredCharacteristicAction, std::move(onCharacteristic));
    set_slot(&BluetoothDeviceScript::ConnectedDisconnectPeripheralAction, std::move(onDisconnected));
}

}  // namespace

void Log(Text message) {
    const std::lock_guard lock(bridge_mutex);
    plugin()->androidBluetoothLog(message);
}

void Initialize(Action<> onInit, Action<Text> onError) {
    auto object = engine::find_object(Plugin::receiver);
    if (!object) object = engine::create_object(Plugin::receiver);
    auto receiver = object->get<BluetoothDeviceScript>();
    if (!receiver) receiver = object->add<BluetoothDeviceScript>();
    engine::make_persistent(*object);
    {
        const std::lock_guard lock(bridge_mutex);
        bluetoothDeviceScript = receiver;
        _android = Plugin::getInstance();
    }
    receiver->InitializedAction = std::move(onInit);
    receiver->ErrorAction = std::move(onError);
    receiver->OnBluetoothMessage("Initialized");
    plugin()->androidBluetoothInitialize(true, false);
}

void DeInitialize(Action<> onDone) {
    set_slot(&BluetoothDeviceScript::DeinitializedAction, std::move(onDone));
    if (bluetoothDeviceScript) bluetoothDeviceScript->OnBluetoothMessage("DeInitialized");
    plugin()->androidBluetoothDeInitialize();
}

void FinishDeInitialize() {
    if (bluetoothDeviceScript) engine::destroy(bluetoothDeviceScript->object());
}

void forget_receiver(const BluetoothDeviceScript& receiver) {
    const std::lock_guard lock(bridge_mutex);
    if (bluetoothDeviceScript == &receiver) bluetoothDeviceScript = nullptr;
}

void PauseMessages(bool isPaused) { plugin()->androidBluetoothPause(isPaused); }

void ScanForPeripheralsWithServices(const std::vector<std::string>& serviceUUIDs, Action<Text, Text> onDiscovered,
                                    Action<Text, Text, int, ByteView> onDiscoveredWithInfo, bool rssiOnly) {
    set_slot(&BluetoothDeviceScript::DiscoveredPeripheralAction, std::move(onDiscovered));
    set_slot(&BluetoothDeviceScript::DiscoveredPeripheralWithAdvertisingInfoAction, std::move(onDiscoveredWithInfo));
    plugin()->androidBluetoothScanForPeripheralsWithServices(joined(serviceUUIDs), rssiOnly);
}

void RetrieveListOfPeripheralsWithServices(const std::vector<std::string>& serviceUUIDs,
                                           Action<Text, Text> onRetrieved) {
    set_slot(&BluetoothDeviceScript::RetrievedConnectedPeripheralAction, std::move(onRetrieved));
    ClearDiscoveredDeviceList();
    plugin()->androidBluetoothRetrieveListOfPeripheralsWithServices(joined(serviceUUIDs));
}

void StopScan() { plugin()->androidBluetoothStopScan(); }

void ClearDiscoveredDeviceList() {
    if (bluetoothDeviceScript) bluetoothDeviceScript->DiscoveredDeviceList.clear();
}

void RemoveAllDiscoveredDevicesExcept(Text address) {
    if (bluetoothDeviceScript)
        std::erase_if(bluetoothDeviceScript->DiscoveredDeviceList, [&](Text listed) { return listed != address; });
}

void ConnectToPeripheral(Text name, Action<Text> onConnected, Action<Text, Text> onService,
                         Action<Text, Text, Text> onCharacteristic, Action<Text> onDisconnected) {
    set_connection_slots(std::move(onConnected), std::move(onService), std::move(onCharacteristic),
                         std::move(onDisconnected));
    plugin()->androidBluetoothConnectToPeripheral(name);
    Log("ConnectToPeripheral");
}

void ORVIK_ConnectToPeripheral(Text address, Action<Text> onConnected, Action<Text, Text> onService,
                               Action<Text, Text, Text> onCharacteristic, Action<Text> onReady,
                               Action<Text, Text, ByteView> onData, Action<Text> onDisconnected) {
    set_connection_slots(std::move(onConnected), std::move(onService), std::move(onCharacteristic),
                         std::move(onDisconnected));
    set_slot(&BluetoothDeviceScript::ReadyAction, std::move(onReady));
    set_slot(&BluetoothDeviceScript::DataReceived, std::move(onData));
    plugin()->androidBluetoothConnectToPeripheral(address);
    Log("Invoked connect to peripheral");
}

void DisconnectPeripheral(Text address, Action<Text> onDisconnected) {
    set_slot(&BluetoothDeviceScript::DisconnectedPeripheralAction, std::move(onDisconnected));
    plugin()->androidBluetoothDisconnectPeripheral(address);
}

void DisconnectAll() { plugin()->androidBluetoothDisconnectAll(); }

void ORVIK_sendData(ByteView frame, Action<Text> onWritten) {
    const std::lock_guard lock(bridge_mutex);
    if (!bluetoothDeviceScript) return;
    bluetoothDeviceScript->set_ValueForDescriptorWritten(std::move(onWritten));
    plugin()->androidSendBuffer(frame);
    plugin()->androidBluetoothLog("Send buffer");
}

void ReadCharacteristic(Text name, Text service, Text characteristic, Action<Text, ByteView> onValue) {
    const Plugin::Characteristic where{name, service, characteristic};
    set_entry(&BluetoothDeviceScript::DidUpdateCharacteristicValueAction, where, onValue);
    plugin()->androidReadCharacteristic(where);
}

void WriteCharacteristic(Text name, Text service, Text characteristic, ByteView data, int length, bool withResponse,
                         Action<Text> onWritten) {
    set_slot(&BluetoothDeviceScript::DidWriteCharacteristicAction, std::move(onWritten));
    plugin()->androidWriteCharacteristic({name, service, characteristic}, data, length, withResponse);
}

void WriteDescriptor(Text name, Text service, Text characteristic, ByteView data, int length) {
    plugin()->androidWriteCharacteristic({name, service, characteristic}, data, length, true);
}

void SubscribeCharacteristic(Text name, Text service, Text characteristic, Action<Text> onState,
                             Action<Text, ByteView> onValue) {
    const auto where = in_upper_case(name, service, characteristic);
    set_entry(&BluetoothDeviceScript::DidUpdateNotificationStateForCharacteristicAction, where, onState);
    set_entry(&BluetoothDeviceScript::DidUpdateCharacteristicValueAction, where, onValue);
    plugin()->androidSubscribeCharacteristic(where);
}

void SubscribeCharacteristicWithDeviceAddress(Text name, Text service, Text characteristic, Action<Text, Text> onState,
                                              Action<Text, Text, ByteView> onValue) {
    const auto where = in_upper_case(name, service, characteristic);
    set_entry(&BluetoothDeviceScript::DidUpdateNotificationStateForCharacteristicWithDeviceAddressAction, where,
              onState);
    set_entry(&BluetoothDeviceScript::DidUpdateCharacteristicValueWithDeviceAddressAction, where, onValue);
    plugin()->androidSubscribeCharacteristic(where);
}

void UnSubscribeCharacteristic(Text name, Text service, Text characteristic) {
    const auto where = in_upper_case(name, service, characteristic);
    set_entry(&BluetoothDeviceScript::DidUpdateNotificationStateForCharacteristicAction, where, nullptr);
    set_entry(&BluetoothDeviceScript::DidUpdateNotificationStateForCharacteristicWithDeviceAddressAction, where,
              nullptr);
    set_entry(&BluetoothDeviceScript::DidUpdateCharacteristicValueAction, where, nullptr);
    set_entry(&BluetoothDeviceScript::DidUpdateCharacteristicValueWithDeviceAddressAction, where, nullptr);
    plugin()->androidUnsubscribeCharacteristic(where);
}

std::string FullUUID(Text uuid) { return uuid.size() == 4 ? "0000" + uuid + "-0000-1000-8000-00805f9b34fb" : uuid; }

}  // namespace DalvaneAPI::Platforms::BLE::BLEInterface
