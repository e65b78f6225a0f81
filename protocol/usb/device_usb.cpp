/*
 * Ties a serial port to the device's events: a reading thread raises the arriving bytes, and
 * writes go out on the caller's thread. Connect ends any earlier reader, makes a new port and
 * starts the thread. Disconnect only closes the port, which lets the thread run out; the next
 * Connect or the destructor joins it. The port is shared by pointer, so a replaced one lives until
 * its last user is done.
 */
#include "protocol/usb/device_usb.h"

#include "engine/base/log.h"
#include "protocol/tools.h"
#include "protocol/usb/serial_port.h"

namespace DalvaneAPI::Platforms::USB {
namespace {

constexpr std::string_view class_name = "DalvaneAPI.Platforms.USB.Device_USB";

/// A subscriber's exception ends its own call, not the reading thread and the program with it.
template <class Raise>
void contain(const Device& device, Raise raise) {
    try {
        raise();
    } catch (const std::exception& error) {
        engine::log_line(engine::LogLevel::exception, fmt::format("{}: {}", device.Name(), error.what()));
    }
}

}  // namespace

Device_USB::Device_USB(std::string name, std::string comPort) : Device(std::move(name)), _comPort(std::move(comPort)) {}

Device_USB::~Device_USB() { stop_reading(); }

bool Device_USB::IsConnected() const {
    const auto current = port();
    return current && current->is_open();
}

bool Device_USB::Connect() {
    stop_reading();
    const auto fresh = std::make_shared<SerialPort>();
    const SerialPort::Failure failure = fresh->open(_comPort);
    {
        const std::lock_guard lock(port_mutex_);
        _serialPort = fresh;
    }
    if (failure) {
        Tools::Debug(class_name, "Connect", _comPort + ": " + *failure);
        return false;
    }
    // Set before the thread starts: if the board is gone at once, the thread's own false must come
    // last.
    reading_ = true;
    reader_ = std::thread([this, fresh] { ReadStream(*fresh); });
    OnDeviceConnected(*this);
    return true;
}

bool Device_USB::Disconnect() {
    if (const auto current = port()) {
        current->close();
        OnDeviceDisconnected(*this);
    }
    return true;
}

void Device_USB::Write(Frame frame) { send(wire_bytes(std::move(frame)), "Write"); }

bool Device_USB::Debug_Write_Custom_Frame(ByteView frame) { return send(frame, "Debug_Write_Custom_Frame"); }

bool Device_USB::is_delivering() const { return reading_ && port()->is_delivering(); }

std::shared_ptr<SerialPort> Device_USB::port() const {
    const std::lock_guard lock(port_mutex_);
    return _serialPort;
}

// Must not run on the reading thread, which cannot join itself. Closing comes first because it
// ends a read that could otherwise wait forever.
void Device_USB::stop_reading() {
    if (!reader_.joinable()) return;
    port()->close();
    reader_.join();
}

void Device_USB::ReadStream(SerialPort& port) {
    for (ByteView bytes; !(bytes = port.read(_rxBuffer)).empty();) HandleReceivedData(bytes);
    // A port still open after an empty read was not closed by this side, so the connection was
    // lost. Each event has its own contain, so a throwing handler of the first does not cost the
    // second.
    if (port.is_open()) {
        contain(*this, [this] { Disconnect(); });
        contain(*this, [this] { OnConnectionLost(); });
    }
    // Comes last, so that is_delivering stays true until the handlers above are done.
    reading_ = false;
}

void Device_USB::HandleReceivedData(ByteView bytes) {
    contain(*this, [&] {
        OnDataReceived(bytes, true);
        OnDataReceived_Debug(bytes);
    });
}

bool Device_USB::send(ByteView bytes, std::string_view operation) {
    const auto current = port();
    if (!current) return false;
    if (const SerialPort::Failure failure = current->write(bytes)) {
        Tools::Debug(class_name, operation, *failure);
        return false;
    }
    OnDataSent(bytes);
    return true;
}

}  // namespace DalvaneAPI::Platforms::USB
