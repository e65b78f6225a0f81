#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "protocol/device.h"

namespace DalvaneAPI::Platforms::USB {

class SerialPort;

/// A board on a serial port.
///
/// Each connection has a reading thread, which raises the codecs' events and, when the board goes away,
/// `OnDeviceDisconnected` and then `OnConnectionLost`. Their handlers may write and disconnect; connecting and
/// destroying are for the main thread.
class Device_USB : public Device {
public:
    Device_USB(std::string name, std::string comPort);
    ~Device_USB() override;

    const std::string& COMPort() const { return _comPort; }

    bool IsConnected() const override;
    /// Raises `OnDeviceConnected` before it returns true.
    bool Connect() override;
    bool Disconnect() override;
    void Write(Frame frame) override;
    bool Debug_Write_Custom_Frame(ByteView frame) override;

    /// Whether something has reached the port, be it bytes or a hang-up, whose events have not all been raised yet.
    bool is_delivering() const;

private:
    std::shared_ptr<SerialPort> port() const;
    void stop_reading();
    void ReadStream(SerialPort& port);
    void HandleReceivedData(ByteView bytes);
    bool send(ByteView bytes, std::string_view operation);

    std::string _comPort;
    std::shared_ptr<SerialPort> _serialPort;  ///< Null at first. Each `Connect` makes a new one.
    std::array<std::uint8_t, 4096> _rxBuffer{};
    mutable std::mutex port_mutex_;  ///< Guards the pointer; the port itself keeps writes apart.
    std::atomic<bool> reading_ = false;
    std::thread reader_;
};

}  // namespace DalvaneAPI::Platforms::USB
