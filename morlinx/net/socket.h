#pragma once

#include <cerrno>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/bytes.h"
#include "morlinx/net/net_address.h"

namespace zun {

/// A TCP or UDP socket, polled from one thread. Nothing throws: a failure returns false, sets `last_error` and logs.
/// It can be initialised again after it was closed.
class Socket {
public:
    static constexpr int DEFAULT_WAITING_CONNECTIONS_COUNT = 5;

    enum class Protocol_Type { UNKNOWN, IPV4_TCP, IPV4_UDP, IPV6_TCP, IPV6_UDP, BLUETOOTH_COMM };
    enum class Connection_Status { UNKNOWN, CONNECTED, IN_PROGRESS, ERROR, SOCKET_NOT_INITIALIZED };
    enum class Error {
        NONE,
        UNSPECIFIED_ERROR,
        NO_CONNECTION_INBOUND,
        NOTHING_TO_RECEIVE,
        CANNOT_SEND_NOW,
        CONNECTION_IN_PROGRESS,
        CONNECTION_REFUSED,
        DATAGRAM_BIGGER_THAN_BUFFER,
        ADDRESS_OF_WRONG_FAMILY,
        ADDRESS_INVALID,
        ADDRESS_IN_USE,
        INVALID_PROTOCOL_INFO,
        OTHER_OP_RUNNING_PLEASE_RETRY,
    };

    Error last_error = Error::NONE;  ///< Of the last failure. Of the successes, only connecting and accepting reset it.
    Net_Address local_address, remote_address;
    Protocol_Type protocol_type = Protocol_Type::UNKNOWN;
    bool broadcast_is_enabled = false;
    bool reuseaddr_is_enabled = false;
    bool mode_is_nonblocking = false;
    bool tcp_nodelay = false;
    bool is_listening = false;
    bool is_connecting = false;
    bool is_connected = false;

    bool init(Protocol_Type type);
    bool close();
    std::string last_error_name() const;

    bool enable_broadcast(bool enable);
    bool enable_reuseaddr(bool enable);
    bool set_nonblocking(bool nonblocking);
    bool set_tcp_nodelay(bool nodelay);
    /// Bytes. The getters give -1 on failure.
    bool set_receive_buffer_length(int length);
    bool set_send_buffer_length(int length);
    bool get_receive_buffer_length(int& length);
    bool get_send_buffer_length(int& length);

    bool bind(std::string_view local_address_str, std::uint16_t port);
    bool listen(int num_waiting_connections);
    bool query_has_connection_to_accept(bool& has_connection);
    /// Unconnected when there was none to take. It blocks, whatever the mode of this one.
    Socket accept();

    /// On a non-blocking socket these fail with `CONNECTION_IN_PROGRESS`, and the outcome is polled.
    bool connect(const std::string& host, std::uint16_t port);
    bool connect(const Net_Address& remote_net_address);
    bool query_nonblocking_connect_status(Connection_Status& status);

    Net_Address get_broadcast_address() const { return Net_Address::get_broadcast_address(local_address.type); }

    // Transfers work on `size` bytes of the buffer from `offset`; a size of -1 is the rest of it.

    /// May take fewer bytes than it was given; the `_all` forms go on until it has taken them all.
    bool send(engine::ByteView buffer, int& sent, int offset = 0, int size = -1);
    bool send_all(engine::ByteView buffer, int& sent, int offset = 0, int size = -1);
    bool send_to(const Net_Address& address, engine::ByteView buffer, int& sent, int offset = 0, int size = -1);
    bool send_all_to(const Net_Address& address, engine::ByteView buffer, int& sent, int offset = 0, int size = -1);

    using Space = std::span<std::uint8_t>;

    /// When the peer has closed the connection, this socket closes too. An empty datagram is a success of 0 bytes.
    bool receive(Space buffer, int& received, int offset = 0, int size = -1);
    bool receive_all(Space buffer, int& received, int offset = 0, int size = -1);
    bool receive_from(Net_Address& address, Space buffer, int& received, int offset = 0, int size = -1);
    bool receive_all_from(Net_Address& address, Space buffer, int& received, int offset = 0, int size = -1);

    /// The bytes stay queued. The `_all` forms succeed only when the whole size is there.
    bool peek(Space buffer, int& received, int offset = 0, int size = -1);
    bool peek_all(Space buffer, int& received, int offset = 0, int size = -1);
    bool peek_from(Net_Address& address, Space buffer, int& received, int offset = 0, int size = -1);
    bool peek_all_from(Net_Address& address, Space buffer, int& received, int offset = 0, int size = -1);

    /// "host", "host:port", an IPv6 address, or "[IPv6 address]:port". A `defaultport` of -1 demands a port.
    static bool Parse(std::string_view endpoint_string, int defaultport, std::optional<End_Point>& end_point);
    static bool endpoint_from_string(std::string_view text, std::uint16_t port, std::optional<End_Point>& end_point);
    static bool net_address_from_end_point(const End_Point& end_point, Net_Address& address);
    static bool net_address_from_string(std::string_view text, std::uint16_t port, Net_Address& address);
    /// -1 unless it is a decimal number from 0 to 65535.
    static int get_port(std::string_view text);

private:
    /// Owns the system's descriptor.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(int descriptor) : descriptor_(descriptor) {}
        Handle(Handle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
        Handle& operator=(Handle other) noexcept {
            std::swap(descriptor_, other.descriptor_);
            return *this;
        }
        ~Handle();
        operator int() const { return descriptor_; }

    private:
        int descriptor_ = -1;
    };

    /// What an `errno` means in one operation. Any other is `UNSPECIFIED_ERROR`.
    using Meanings = std::initializer_list<std::pair<int, Error>>;
    struct Receiving;

    static constexpr std::string_view closed_line = "The Socket has been closed.";

    static Error classify(int code, Meanings meanings);
    /// Each returns false.
    bool fail(Error error, std::string_view line = {});
    bool fail_to_access(int code, Meanings meanings = {});
    bool check_open(std::string_view line = closed_line);
    bool check_range(std::size_t buffer_size, int offset, int& size);

    bool is_udp() const { return protocol_type == Protocol_Type::IPV4_UDP || protocol_type == Protocol_Type::IPV6_UDP; }
    End_Point::Family family() const;
    bool set_flag(int level, int option, bool value, bool& flag, Meanings meanings = {});
    bool set_buffer_length(int option, int length);
    bool get_buffer_length(int option, int& length);
    std::optional<End_Point> local_end_point() const;
    std::optional<End_Point> remote_end_point() const;
    /// Whether an end point that the system does not give has a line of its own, before the failed conversion's.
    enum class Missing { unnamed, named };
    void fill_local_address(Missing missing = Missing::unnamed);
    void fill_remote_address(Missing missing = Missing::unnamed);
    bool can_connect();
    int connect_to(const End_Point& end_point);
    bool settle_connect(bool succeeded);
    bool poll_now(short wanted, short& ready);

    bool send_range(const Net_Address* address, bool whole, engine::ByteView buffer, int& sent, int offset, int size);
    bool receive_range(const Receiving& how, Space buffer, int& received, int offset, int size);
    bool fail_to_receive(const Receiving& how, int code);

    Handle handle_;
};

/// Repeats a system call that a signal interrupted.
template <class Call>
auto uninterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

}  // namespace zun
