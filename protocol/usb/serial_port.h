#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "protocol/bytes.h"

namespace DalvaneAPI::Platforms::USB {

/// A raw serial port at 9600 baud, 8N1, without flow control, and with RTS and DTR on. It is opened once.
/// One thread reads; any thread may write and close.
class SerialPort {
public:
    /// Why an operation failed; empty when it did not.
    using Failure = std::optional<std::string>;

    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    Failure open(const std::string& path);
    /// Also ends a `read` that is waiting.
    void close();
    bool is_open() const { return open_; }

    /// Waits for bytes, however long it takes. Empty when the port was closed, has hung up or has failed.
    ByteView read(std::span<std::uint8_t> buffer);
    Failure write(ByteView bytes);

    /// Whether bytes are waiting, or the reader has not yet come back for more.
    bool is_delivering();

private:
    int port_ = -1;
    int wake_ = -1;  ///< Becomes readable when the port is closed.
    std::atomic<bool> open_ = false;
    std::atomic<bool> reader_busy_ = false;
    std::mutex read_mutex_;  ///< With `write_mutex_`, keeps `port_` from being closed while it is used.
    std::mutex write_mutex_;
};

}  // namespace DalvaneAPI::Platforms::USB
