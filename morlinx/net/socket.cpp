#include "morlinx/net/socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/scene/codec.h"
#include "engine/scene/world.h"
#include "morlinx/core/log.h"

namespace zun {
namespace {

using enum Socket::Error;

constexpr std::string_view access_line = "An error occurred when attempting to access the socket.";
constexpr std::string_view object_closed_line = "The Socket object has been closed.";
constexpr std::string_view wrong_family_line =
    "This method is valid for sockets in the InterNetwork or InterNetworkV6 families.";

constexpr std::pair busy{EINPROGRESS, OTHER_OP_RUNNING_PLEASE_RETRY};
constexpr std::initializer_list<std::pair<int, Socket::Error>> connect_meanings = {
    {EINPROGRESS, CONNECTION_IN_PROGRESS},
    {EWOULDBLOCK, CONNECTION_IN_PROGRESS},
    {EALREADY, CONNECTION_IN_PROGRESS},
    {EADDRNOTAVAIL, ADDRESS_INVALID},
    {ECONNREFUSED, CONNECTION_REFUSED}};

std::optional<End_Point> end_point_of(int descriptor, decltype(&getsockname) query) {
    sockaddr_storage native{};
    socklen_t length = sizeof native;
    if (query(descriptor, reinterpret_cast<sockaddr*>(&native), &length) != 0) return std::nullopt;
    return End_Point::from_native(native);
}

/// `bind` or `connect`: 0, or the reason for failing.
int call_with(int descriptor, decltype(&::connect) call, const End_Point& end_point) {
    sockaddr_storage native;
    const socklen_t length = end_point.to_native(native);
    return call(descriptor, reinterpret_cast<const sockaddr*>(&native), length) == 0 ? 0 : errno;
}

int pending_error(int descriptor) {
    int code = 0;
    socklen_t length = sizeof code;
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &code, &length) == 0 ? code : errno;
}

}  // namespace

Socket::Handle::~Handle() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string Socket::last_error_name() const { return engine::encode(last_error).as_text(); }

Socket::Error Socket::classify(int code, Meanings meanings) {
    for (const auto& [known, error] : meanings) {
        if (code == known) return error;
    }
    return UNSPECIFIED_ERROR;
}

bool Socket::fail(Error error, std::string_view line) {
    if (!line.empty()) Log::Err(line);
    last_error = error;
    return false;
}

bool Socket::fail_to_access(int code, Meanings meanings) {
    return fail(classify(code, meanings),
                fmt::format("{} See the Remarks section for more information. {}", access_line, code));
}

bool Socket::check_open(std::string_view line) { return handle_ >= 0 || fail(UNSPECIFIED_ERROR, line); }

End_Point::Family Socket::family() const {
    const bool is_v6 = protocol_type == Protocol_Type::IPV6_TCP || protocol_type == Protocol_Type::IPV6_UDP;
    return is_v6 ? End_Point::Family::IPv6 : End_Point::Family::IPv4;
}

bool Socket::init(Protocol_Type type) {
    using enum Protocol_Type;
    if (type == BLUETOOTH_COMM) return fail(UNSPECIFIED_ERROR, no_bluetooth_line);
    if (type < IPV4_TCP || type > IPV6_UDP) {
        if (engine::World* world = engine::World::current()) world->request_quit();
        return fail(UNSPECIFIED_ERROR, "illegal path");
    }

    if (handle_ >= 0) close();
    const int domain = type == IPV4_TCP || type == IPV4_UDP ? AF_INET : AF_INET6;
    const int kind = type == IPV4_TCP || type == IPV6_TCP ? SOCK_STREAM : SOCK_DGRAM;
    const int descriptor = socket(domain, kind | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return fail_to_access(errno);

    handle_ = Handle(descriptor);
    protocol_type = type;
    return true;
}

bool Socket::close() {
    Log::Dbg("closing socket");
    if (handle_ < 0) return true;

    if (is_connected) shutdown(handle_, SHUT_RDWR);
    is_connecting = is_connected = false;
    handle_ = Handle();
    return true;
}

bool Socket::set_flag(int level, int option, bool value, bool& flag, Meanings meanings) {
    const int setting = value;
    if (setsockopt(handle_, level, option, &setting, sizeof setting) != 0) return fail_to_access(errno, meanings);
    flag = value;
    return true;
}

bool Socket::enable_broadcast(bool enable) {
    return check_open(object_closed_line) && set_flag(SOL_SOCKET, SO_BROADCAST, enable, broadcast_is_enabled);
}

bool Socket::enable_reuseaddr(bool enable) {
    return check_open(object_closed_line) && set_flag(SOL_SOCKET, SO_REUSEADDR, enable, reuseaddr_is_enabled);
}

bool Socket::set_tcp_nodelay(bool nodelay) {
    return check_open() && set_flag(IPPROTO_TCP, TCP_NODELAY, nodelay, tcp_nodelay, {busy});
}

bool Socket::set_nonblocking(bool nonblocking) {
    if (!check_open()) return false;
    int setting = nonblocking;
    if (ioctl(handle_, FIONBIO, &setting) != 0) return fail_to_access(errno, {busy});
    mode_is_nonblocking = nonblocking;
    return true;
}

bool Socket::set_buffer_length(int option, int length) {
    if (!check_open()) return false;
    if (length < 0) return fail(UNSPECIFIED_ERROR, "The value specified for a set operation is less than 0.");
    return setsockopt(handle_, SOL_SOCKET, option, &length, sizeof length) == 0 || fail(UNSPECIFIED_ERROR, access_line);
}

bool Socket::get_buffer_length(int option, int& length) {
    length = -1;
    socklen_t size = sizeof length;
    return check_open() &&
           (getsockopt(handle_, SOL_SOCKET, option, &length, &size) == 0 || fail(UNSPECIFIED_ERROR, access_line));
}

bool Socket::set_receive_buffer_length(int length) { return set_buffer_length(SO_RCVBUF, length); }
bool Socket::set_send_buffer_length(int length) { return set_buffer_length(SO_SNDBUF, length); }
bool Socket::get_receive_buffer_length(int& length) { return get_buffer_length(SO_RCVBUF, length); }
bool Socket::get_send_buffer_length(int& length) { return get_buffer_length(SO_SNDBUF, length); }

std::optional<End_Point> Socket::local_end_point() const { return end_point_of(handle_, getsockname); }
std::optional<End_Point> Socket::remote_end_point() const { return end_point_of(handle_, getpeername); }

void Socket::fill_local_address(Missing missing) {
    const auto point = local_end_point();
    if (!point && missing == Missing::named) Log::Err("LocalEndPoint is null");
    if (!point || !net_address_from_end_point(*point, local_address)) {
        Log::Err("net_address_from_end_point( net_socket.LocalEndPoint, ref this.local_address ); failed");
    }
}

void Socket::fill_remote_address(Missing missing) {
    const auto point = remote_end_point();
    if (!point && missing == Missing::named) return Log::Err("remote endpoint is null");
    if (!point || !net_address_from_end_point(*point, remote_address)) {
        Log::Err("net_address_from_end_point( net_socket.RemoteEndPoint, ref this.remote_address ); failed");
    }
}

bool Socket::bind(std::string_view local_address_str, std::uint16_t port) {
    std::optional<End_Point> point;
    if (!endpoint_from_string(local_address_str, port, point)) return fail(ADDRESS_INVALID);
    if (!check_open()) return false;

    const int code = call_with(handle_, ::bind, *point);
    if (code == EACCES) {
        return fail(UNSPECIFIED_ERROR,
                    "A caller higher in the call stack does not have permission for the requested operation.");
    }
    if (code != 0) return fail_to_access(code, {busy, {EADDRINUSE, ADDRESS_IN_USE}, {EADDRNOTAVAIL, ADDRESS_INVALID}});
    fill_local_address();
    return true;
}

bool Socket::listen(int num_waiting_connections) {
    if (!check_open()) return false;
    if (::listen(handle_, num_waiting_connections) != 0) return fail_to_access(errno);
    is_listening = true;
    return true;
}

bool Socket::poll_now(short wanted, short& ready) {
    if (!check_open()) return false;
    pollfd request{handle_, wanted};
    if (uninterrupted([&] { return poll(&request, 1, 0); }) < 0) return fail_to_access(errno);
    ready = request.revents;
    return true;
}

bool Socket::query_has_connection_to_accept(bool& has_connection) {
    has_connection = false;
    if (!is_listening || is_connecting) return fail(UNSPECIFIED_ERROR);
    short ready = 0;
    if (!poll_now(POLLIN, ready)) return false;
    has_connection = ready & POLLIN;
    return true;
}

Socket Socket::accept() {
    Socket accepted;
    if (!check_open()) return accepted;

    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const int descriptor =
        uninterrupted([&] { return accept4(handle_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC); });
    if (descriptor < 0) {
        if (errno == EWOULDBLOCK) {
            fail(NO_CONNECTION_INBOUND);
        } else if (errno == EINVAL) {
            fail(UNSPECIFIED_ERROR,
                 "The accepting socket is not listening for connections. "
                 "You must call Bind and Listen before calling Accept.");
        } else {
            fail_to_access(errno, {busy});
        }
        return accepted;
    }

    accepted.handle_ = Handle(descriptor);
    const auto local = accepted.local_end_point();
    if (!local || !net_address_from_end_point(*local, accepted.local_address) ||
        !net_address_from_end_point(End_Point::from_native(peer), accepted.remote_address)) {
        fail(ADDRESS_INVALID);
        return {};
    }
    accepted.protocol_type = protocol_type;
    accepted.is_connected = true;
    last_error = NONE;
    return accepted;
}

bool Socket::can_connect() {
    last_error = NONE;
    if (!check_open()) return false;

    // `is_listening` outlasts a close, so the system is asked.
    int listening = 0;
    socklen_t length = sizeof listening;
    getsockopt(handle_, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length);
    return !listening || fail(UNSPECIFIED_ERROR, "The Socket is Listening.");
}

int Socket::connect_to(const End_Point& end_point) {
    const int code = call_with(handle_, ::connect, end_point);
    if (code != EINTR) return code;

    // An interrupted connect goes on by itself.
    pollfd request{handle_, POLLOUT};
    return uninterrupted([&] { return poll(&request, 1, -1); }) < 0 ? errno : pending_error(handle_);
}

bool Socket::settle_connect(bool succeeded) {
    is_connecting = last_error == CONNECTION_IN_PROGRESS;
    is_connected = last_error == NONE;
    return succeeded;
}

bool Socket::connect(const std::string& host, std::uint16_t port) {
    if (!can_connect()) return settle_connect(false);
    if (host.empty()) return settle_connect(fail(UNSPECIFIED_ERROR, "host is null."));

    int code = EHOSTUNREACH;
    for (const End_Point& point : End_Point::resolve(host, port)) {
        if (point.family != family()) continue;
        code = connect_to(point);
        if (code == 0 || classify(code, connect_meanings) == CONNECTION_IN_PROGRESS) break;
    }
    if (code != 0) return settle_connect(fail_to_access(code, connect_meanings));

    fill_remote_address();
    fill_local_address();
    return settle_connect(true);
}

bool Socket::connect(const Net_Address& remote_net_address) {
    if (!can_connect()) return settle_connect(false);
    if (!remote_net_address.platform) return settle_connect(fail(UNSPECIFIED_ERROR, "host is null."));
    const End_Point& point = *remote_net_address.platform;
    if (point.family != family()) return settle_connect(fail(UNSPECIFIED_ERROR, wrong_family_line));

    // One that is bound already keeps its address.
    if (mode_is_nonblocking) call_with(handle_, ::bind, {family()});

    if (const int code = connect_to(point)) {
        const bool under_way = classify(code, connect_meanings) == CONNECTION_IN_PROGRESS;
        return settle_connect(under_way ? fail(CONNECTION_IN_PROGRESS) : fail_to_access(code, connect_meanings));
    }
    remote_address = remote_net_address;
    Log::Dbg("before net_address_from_end_point");
    fill_local_address();
    Log::Dbg("after net_address_from_end_point");
    return settle_connect(true);
}

bool Socket::query_nonblocking_connect_status(Connection_Status& status) {
    using enum Connection_Status;
    status = UNKNOWN;
    if (!is_connecting || !mode_is_nonblocking) return fail(UNSPECIFIED_ERROR);

    short ready = 0;
    const bool polled = poll_now(POLLIN | POLLOUT, ready);
    if (polled) {
        // A refused connection is writable too.
        const int code = ready ? pending_error(handle_) : 0;
        status = !ready ? IN_PROGRESS : code == 0 && (ready & POLLOUT) && !(ready & POLLERR) ? CONNECTED : ERROR;
        if (status == ERROR) last_error = classify(code, connect_meanings);
    }
    if (status == CONNECTED) {
        fill_remote_address(Missing::named);
        fill_local_address(Missing::named);
    }
    is_connecting = status == IN_PROGRESS;
    is_connected = status == CONNECTED;
    return polled;
}

}  // namespace zun
