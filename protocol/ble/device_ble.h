#pragma once

#include <atomic>

#include "protocol/device.h"

namespace DalvaneAPI::Platforms::BLE {

/// A board over Bluetooth LE. All its events are raised on the main thread. The plug-in's replies hold it weakly, so
/// it must be owned by a `std::shared_ptr`.
class Device_BLE : public Device, public std::enable_shared_from_this<Device_BLE> {
public:
    static constexpr std::string_view _characteristicUUID1 = "FFF16E80-CF3A-11E1-9AB4-0002A5D5C51B";  ///< Primary.
    static constexpr std::string_view _characteristicUUID2 = "FFF06E80-CF3A-11E1-9AB4-0002A5D5C51B";  ///< Secondary.

    Device_BLE(std::string name, std::string address);

    const std::string& Address() const { return address_; }

    bool IsConnected() const override { return _isConnected; }
    /// Both only ask, and always return true. The answer to `Disconnect` raises `OnDeviceDisconnected` twice: as a
    /// loss, and as the answer.
    bool Connect() override;
    bool Disconnect() override;
    /// `OnDataSent` follows the plug-in's confirmation, and tells of the latest frame written by then.
    void Write(Frame frame) override;
    bool Debug_Write_Custom_Frame(ByteView frame) override;

private:
    /// A callback that does nothing once this device is gone.
    template <class... Args>
    auto weakly(void (Device_BLE::*handler)(Args...));

    void handle_ready(const std::string& address);
    void handle_loss(const std::string& address);
    void DataReceived(const std::string& address, const std::string& characteristicUUID, ByteView bytes);
    void Disconnected(const std::string& address);

    std::atomic<bool> _isConnected = false;
    std::string address_;
};

}  // namespace DalvaneAPI::Platforms::BLE
