#include "protocol/firmware/network_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/clock.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// One socket. Whatever waits on it is woken by `close`.
class NetworkClient::Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    ~Connection() {
        if (socket_ >= 0) ::close(socket_);
        ::close(wake_);
    }

    bool open(const std::string& host, int port) {
        const addrinfo wanted{.ai_socktype = SOCK_STREAM};
        addrinfo* first = nullptr;
        if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &first) != 0) return false;
        const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(first, freeaddrinfo);
        for (const addrinfo* address = first; address && !opened_; address = address->ai_next) opened_ = open(*address);
        return opened_;
    }

    /// False when it was closed before.
    bool close() {
        if (closed_.exchange(true)) return false;
        eventfd_write(wake_, 1);
        return true;
    }

    /// For the receiving thread, as it ends.
    void hang_up() { shutdown(socket_, SHUT_RDWR); }

    bool is_open() const { return opened_ && !closed_; }

    /// 0 at the end of the stream, and negative for a failure or after `close`.
    ssize_t receive(std::span<std::uint8_t> buffer) {
        while (wait_for(POLLIN, -1)) {
            const ssize_t count = recv(socket_, buffer.data(), buffer.size(), 0);
            if (count >= 0 || errno != EAGAIN) return count;
        }
        return -1;
    }

    bool send(ByteView bytes) {
        constexpr int timeout_ms = 5000;
        const std::lock_guard lock(send_mutex_);
        while (!bytes.empty() && wait_for(POLLOUT, timeout_ms)) {
            const ssize_t count = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN) break;
            bytes = bytes.subspan(std::max<ssize_t>(count, 0));
        }
        return bytes.empty();
    }

private:
    bool open(const addrinfo& address) {
        if (socket_ >= 0) ::close(socket_);
        socket_ = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (connect(socket_, address.ai_addr, address.ai_addrlen) != 0 && errno != EINPROGRESS) return false;
        int error = 0;
        socklen_t size = sizeof error;
        return wait_for(POLLOUT, -1) && getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }

    bool wait_for(short event, int timeout_ms) {
        pollfd sources[] = {{socket_, event, 0}, {wake_, POLLIN, 0}};
        int ready;
        do {
            ready = poll(sources, std::size(sources), timeout_ms);
        } while (ready < 0 && errno == EINTR);
        return ready > 0 && !closed_;
    }

    int socket_ = -1;
    const int wake_ = eventfd(0, EFD_CLOEXEC);
    std::atomic<bool> opened_ = false, closed_ = false;
    std::mutex send_mutex_;
};

NetworkClient::NetworkClient(std::string ip, int port, double keep_alive_seconds)
    : _serverIP(std::move(ip)), _serverPort(port), _keepAliveTimer(keep_alive_seconds, [this] { KeepAlive(); }) {}

NetworkClient::~NetworkClient() { finish(); }

bool NetworkClient::Connect() try {
    finish();
    const auto fresh = std::make_shared<Connection>();
    {
        const std::lock_guard lock(connection_mutex_);
        _socketConnection = fresh;
    }
    _keepAliveTimer.restart();
    _clientReceiveThread = std::thread([this, fresh, hold = std::make_unique<engine::RealTimeHold>()] {
        ListenForData(*fresh);
        fresh->hang_up();
    });
    return true;
} catch (const std::system_error&) {
    return false;
}

void NetworkClient::Disconnect() {
    _keepAliveTimer.stop();
    if (const auto current = connection()) current->close();
}

void NetworkClient::finish() {
    Disconnect();
    if (_clientReceiveThread.joinable()) _clientReceiveThread.join();
}

std::shared_ptr<NetworkClient::Connection> NetworkClient::connection() const {
    const std::lock_guard lock(connection_mutex_);
    return _socketConnection;
}

bool NetworkClient::IsConnected() const {
    const auto current = connection();
    return current && current->is_open();
}

void NetworkClient::SendData(ByteView data) {
    const auto current = connection();
    if (current && current->is_open() && !current->send(data)) end(*current, OnSocketError);
}

void NetworkClient::KeepAlive() { SendData(Packet::request(Packet::keep_alive_state, {}).Content()); }

void NetworkClient::ListenForData(Connection& connection) {
    if (!connection.open(_serverIP, _serverPort)) return end(connection, OnSocketError);
    PacketReader reader;
    std::array<std::uint8_t, _bufferLength> buffer;
    ssize_t count;
    while ((count = connection.receive(buffer)) > 0) {
        if (!reader.ParseIncomingData(ByteView(buffer).first(count), std::cref(OnPacketReceived))) break;
    }
    end(connection, count == 0 ? on_closed_by_server : OnSocketError);
}

void NetworkClient::end(Connection& connection, const engine::Event<>& reason) {
    if (!connection.close()) return;
    _keepAliveTimer.stop();
    reason();
}

}  // namespace DalvaneAPI::FirmwareUpgrade
