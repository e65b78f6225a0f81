#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "protocol/firmware/packet.h"
#include "protocol/firmware/periodic_timer.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// The plain TCP connection to the firmware relay, which it keeps alive. It receives on a thread of its own.
class NetworkClient {
public:
    engine::Event<const Packet&> OnPacketReceived;
    /// Connecting, receiving or sending failed, or a message was impossibly large. The connection is over.
    engine::Event<> OnSocketError;
    /// The server has closed the connection in good order.
    engine::Event<> on_closed_by_server;

    /// `ip` may also be a host name.
    NetworkClient(std::string ip, int port, double keep_alive_seconds = _keepAliveInterval);
    ~NetworkClient();

    /// Begins to connect, after `finish`. False when the thread cannot be started. Main thread.
    bool Connect();
    /// Any thread. It does not wait: an event that is being raised may still arrive.
    void Disconnect();
    /// Disconnects, and waits until the receiving thread has ended. Main thread, with no lock held.
    void finish();
    bool IsConnected() const;
    /// Any thread. Nothing happens without a connection.
    void SendData(ByteView data);

private:
    class Connection;

    std::shared_ptr<Connection> connection() const;
    void ListenForData(Connection& connection);
    /// Raises the event, unless the connection was already over.
    void end(Connection& connection, const engine::Event<>& reason);
    void KeepAlive();

    static constexpr std::size_t _bufferLength = 4096;
    static constexpr double _keepAliveInterval = 30;  ///< Seconds.

    const std::string _serverIP;
    const int _serverPort;
    mutable std::mutex connection_mutex_;
    std::shared_ptr<Connection> _socketConnection;
    std::thread _clientReceiveThread;
    PeriodicTimer _keepAliveTimer;
};

}  // namespace DalvaneAPI::FirmwareUpgrade
