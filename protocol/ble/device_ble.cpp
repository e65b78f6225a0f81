#include "protocol/ble/device_ble.h"

#include "protocol/ble/ble_interface.h"

namespace DalvaneAPI::Platforms::BLE {

Device_BLE::Device_BLE(std::string name, std::string address) : Device(std::move(name)), address_(std::move(address)) {}

template <class... Args>
auto Device_BLE::weakly(void (Device_BLE::*handler)(Args...)) {
    return [weak = weak_from_this(), handler](Args... args) {
        if (const auto self = weak.lock()) (*self.*handler)(args...);
    };
}

bool Device_BLE::Connect() {
    BLEInterface::ORVIK_ConnectToPeripheral(address_, nullptr, nullptr, nullptr, weakly(&Device_BLE::handle_ready),
                                            weakly(&Device_BLE::DataReceived), weakly(&Device_BLE::handle_loss));
    return true;
}

bool Device_BLE::Disconnect() {
    BLEInterface::DisconnectPeripheral(address_, weakly(&Device_BLE::Disconnected));
    return true;
}

void Device_BLE::Write(Frame frame) { Debug_Write_Custom_Frame(wire_bytes(std::move(frame))); }

bool Device_BLE::Debug_Write_Custom_Frame(ByteView frame) {
    if (!_isConnected) return false;
    BLEInterface::ORVIK_sendData(frame, [weak = weak_from_this(), sent = pack(frame)](const std::string&) {
        if (const auto self = weak.lock()) self->OnDataSent(sent);
    });
    return true;
}

void Device_BLE::handle_ready(const std::string& address) {
    if (address != address_ || _isConnected.exchange(true)) return;
    BLEInterface::Log("[Device_BLE]Connected to:" + address);
    OnDeviceConnected(*this);
}

void Device_BLE::handle_loss(const std::string& address) {
    if (address != address_) return;
    _isConnected = false;
    OnDeviceDisconnected(*this);
}

void Device_BLE::DataReceived(const std::string&, const std::string& characteristicUUID, ByteView bytes) {
    if (characteristicUUID == _characteristicUUID1) OnDataReceived(bytes, true);
    if (characteristicUUID == _characteristicUUID2) OnDataReceived(bytes, false);
    OnDataReceived_Debug(bytes);
}

void Device_BLE::Disconnected(const std::string&) { OnDeviceDisconnected(*this); }

}  // namespace DalvaneAPI::Platforms::BLE
