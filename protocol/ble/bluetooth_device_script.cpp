#include "protocol/ble/bluetooth_device_script.h"

#include <algorithm>
#include <charconv>

#include "engine/base/base64.h"
#include "engine/scene/describe.h"
#include "protocol/ble/ble_interface.h"

namespace DalvaneAPI::Platforms::BLE {
namespace {

/// Takes the callback by value, since it may replace itself in its slot.
template <class Action, class... Args>
void call(Action action, const Args&... args) {
    if (action) action(args...);
}

template <class Map, class... Args>
void call_entry(const Map& map, const std::string& device, const std::string& characteristic, const Args&... args) {
    if (map.contains(device) && map.at(device).contains(characteristic))
        call(map.at(device).at(characteristic), args...);
}

std::vector<std::string> split_fields(std::string_view message) {
    std::vector<std::string> fields(1);
    for (const char c : message) {
        if (c == '~') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

/// 0 unless the whole text is a number.
int read_rssi(std::string_view text) {
    int rssi = 0;
    return std::from_chars(text.begin(), text.end(), rssi).ptr == text.end() ? rssi : 0;
}

}  // namespace

std::string upper_case(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    }
    return text;
}

void BluetoothDeviceScript::describe(engine::Describe<BluetoothDeviceScript>& type) {
    type.method("OnBluetoothMessage", &BluetoothDeviceScript::OnBluetoothMessage);
    type.method("OnBluetoothData",
                [](BluetoothDeviceScript& self, std::string_view data) { self.OnBluetoothData(data); });
}
ENGINE_TYPE(BluetoothDeviceScript);

void BluetoothDeviceScript::on_destroy() { BLEInterface::forget_receiver(*this); }

void BluetoothDeviceScript::OnBluetoothMessage(std::string_view message) {
    using Self = BluetoothDeviceScript;
    struct Reply {
        std::string_view keyword;  ///< The message need only begin with it.
        std::size_t needs;         ///< Fields, the keyword's included.
        void (*handle)(Self&, Fields);
    };
    // clang-format off
    static constexpr Reply replies[] = {
        {"Initialized", 1, [](Self& s, Fields) { call(s.InitializedAction); }},
        {"DeInitialized", 1, [](Self& s, Fields) { s.handle_deinitialized(); }},
        {"Error", 1, [](Self& s, Fields f) { call(s.ErrorAction, f.size() > 1 ? f[1] : ""); }},
        {"ServiceAdded", 2, [](Self& s, Fields f) { call(s.ServiceAddedAction, f[1]); }},
        {"DiscoveredPeripheral", 3, [](Self& s, Fields f) { s.handle_discovery(f); }},
        {"RetrievedConnectedPeripheral", 3, [](Self& s, Fields f) {
            s.DiscoveredDeviceList.push_back(f[1]);
            call(s.RetrievedConnectedPeripheralAction, f[1], f[2]); }},
        {"PeripheralReceivedWriteData", 3, [](Self& s, Fields f) { s.OnPeripheralData(f[1], f[2]); }},
        {"ConnectedPeripheral", 2, [](Self& s, Fields f) { call(s.ConnectedPeripheralAction, f[1]); }},
        {"DisconnectedPeripheral", 2, [](Self& s, Fields f) { s.handle_disconnection(f[1]); }},
        {"DiscoveredService", 3, [](Self& s, Fields f) { call(s.DiscoveredServiceAction, f[1], f[2]); }},
        {"DiscoveredCharacteristic", 4, [](Self& s, Fields f) {
            call(s.DiscoveredCharacteristicAction, f[1], f[2], f[3]); }},
        {"DeviceReady", 2, [](Self& s, Fields f) { call(s.ReadyAction, f[1]); }},
        {"valueForDescriptorWritten", 2, [](Self& s, Fields f) { s.handle_write_confirmation(f[1]); }},
        {"DidWriteCharacteristic", 2, [](Self& s, Fields f) { call(s.DidWriteCharacteristicAction, f[1]); }},
        {"DidUpdateNotificationStateForCharacteristic", 3, [](Self& s, Fields f) {
            s.handle_notification_state(f[1], f[2]); }},
        {"DidUpdateValueForCharacteristic", 4, [](Self& s, Fields f) { s.OnBluetoothData(f[1], f[2], f[3]); }},
    };
    // clang-format on

    const auto reply = std::ranges::find_if(replies, [&](const Reply& r) { return message.starts_with(r.keyword); });
    if (reply == std::end(replies)) return;
    const std::vector<std::string> fields = split_fields(message);
    if (fields.size() >= reply->needs) reply->handle(*this, fields);
}

void BluetoothDeviceScript::OnBluetoothData(Text address, Text characteristic, std::string_view base64Data) {
    const std::optional<Bytes> bytes = engine::base64_decode(base64Data);
    if (bytes && !bytes->empty()) call(DataReceived, upper_case(address), upper_case(characteristic), *bytes);
}

void BluetoothDeviceScript::OnPeripheralData(Text characteristic, std::string_view base64Data) {
    const std::optional<Bytes> bytes = engine::base64_decode(base64Data);
    if (bytes && !bytes->empty()) call(PeripheralReceivedWriteDataAction, characteristic, *bytes);
}

void BluetoothDeviceScript::handle_deinitialized() {
    BLEInterface::FinishDeInitialize();
    call(DeinitializedAction);
}

void BluetoothDeviceScript::handle_discovery(Fields fields) {
    Text address = fields[1], name = fields[2];
    if (std::ranges::count(DiscoveredDeviceList, address) == 0) {
        DiscoveredDeviceList.push_back(address);
        call(DiscoveredPeripheralAction, address, name);
    }
    if (fields.size() < 5) return;
    if (const std::optional<Bytes> data = engine::base64_decode(fields[4]))
        call(DiscoveredPeripheralWithAdvertisingInfoAction, address, name, read_rssi(fields[3]), *data);
}

void BluetoothDeviceScript::handle_disconnection(Text address) {
    auto requested = std::exchange(DisconnectedPeripheralAction, nullptr);
    call(ConnectedDisconnectPeripheralAction, address);
    call(std::move(requested), address);
}

void BluetoothDeviceScript::set_ValueForDescriptorWritten(Action<Text> action) {
    const std::lock_guard lock(confirmation_mutex_);
    ValueForDescriptorWritten = std::move(action);
}

void BluetoothDeviceScript::handle_write_confirmation(Text address) {
    std::unique_lock lock(confirmation_mutex_);
    auto action = ValueForDescriptorWritten;
    lock.unlock();
    call(std::move(action), address);
}

void BluetoothDeviceScript::handle_notification_state(Text device, Text characteristic) {
    call_entry(DidUpdateNotificationStateForCharacteristicAction, device, characteristic, characteristic);
    call_entry(DidUpdateNotificationStateForCharacteristicWithDeviceAddressAction, device, characteristic, device,
               characteristic);
}

}  // namespace DalvaneAPI::Platforms::BLE
