/*
 * Answers framed requests on a loopback socket from a thread that lives as long as the object.
 * Each connection is served to its end before the next is accepted: a header is read, then the
 * body it announces, and the header's state selects the reply. Each wait for a socket also watches
 * `stop_`, so one write to it makes reading, writing, serving and accepting return in turn.
 */
#include "simulator/relay/relay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/base/random.h"
#include "simulator/board/firmware.h"
#include "simulator/board/wire.h"

namespace sim {
namespace {

using engine::Bytes;
using wire::Message;

enum State : std::uint8_t { greeting = 4, transfer = 5, received = 6, session = 8, keep_alive = 253, failure = 254 };

// The header is two single bytes and two 64-bit numbers, 1 + 1 + 8 + 8, in the order in which
// `message` writes them.
constexpr std::size_t header_size = 18, largest_request = 4096;

// The announced size is separate from the data so that a fault can promise more than it sends.
Bytes message(std::uint8_t state, std::uint64_t announced_size, engine::ByteView data) {
    return Message{}.u8(0).u8(state).u64(0).u64(announced_size).field(data, data.size()).payload;
}

Bytes message(std::uint8_t state, engine::ByteView data) { return message(state, data.size(), data); }

}  // namespace

Relay::Relay(Bytes image, int port)
    : image_(std::move(image)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listener_, generic, size) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        // Kept at once, since `close` may overwrite `errno`. The destructor does not run after a
        // throw here, so the socket has to be closed by hand.
        const int error = errno;
        close(listener_);
        throw std::system_error(error, std::generic_category(), "Cannot listen on port " + std::to_string(port));
    }
    // With port 0 the system chose the port, and `getsockname` has written it into the address.
    port_ = ntohs(address.sin_port);
    stop_ = eventfd(0, EFD_CLOEXEC);
    // Comes last because the thread uses the listener and `stop_` from its first wait.
    thread_ = std::thread(&Relay::accept_hosts, this);
}

Relay::~Relay() {
    // The thread must have ended before the descriptors are closed, or it could wait on a number
    // that already belongs to something else.
    eventfd_write(stop_, 1);
    thread_.join();
    close(listener_);
    close(stop_);
}

Bytes Relay::made_up_image(std::size_t size) {
    Bytes image(size);
    engine::Random random;
    for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(random.range(0, 256));
    return image;
}

void Relay::accept_hosts() {
    while (wait_for(listener_, POLLIN)) {
        const int host = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (host < 0) continue;
        serve(host);
        close(host);
    }
}

void Relay::serve(int host) {
    for (Bytes header(header_size); read_exactly(host, header);) {
        wire::Command fields({}, header);
        // These ten bytes are everything before the size; the second of them is the state.
        const std::uint8_t state = fields.bytes(10)[1];
        const std::uint64_t size = fields.u64();
        // Checked before the buffer is made, so a huge announced size costs no memory. The host
        // gets no reply, only a closed connection.
        if (size > largest_request) return;
        Bytes request(size);
        if (!read_exactly(host, request)) return;
        const std::optional<Bytes> reply = answer(state, request);
        // No reply hangs up, while an empty one writes nothing and keeps the connection for the
        // next request.
        if (!reply || !write_all(host, *reply)) return;
    }
}

std::optional<Bytes> Relay::answer(std::uint8_t state, engine::ByteView request) {
    constexpr std::size_t session_size = 27;
    const auto is = [&](engine::ByteView expected) { return std::ranges::equal(request, expected); };
    switch (state) {
    case keep_alive: ++keep_alives_; return Bytes();
    case session:
        // Only the length is checked; the content does not affect the answer.
        if (request.size() != session_size) break;
        return message(session, Message{}.u32(image_.size()).payload);
    case received:
        if (!is(Message{}.u32(image_.size()).payload)) break;
        return message(received, engine::bytes_of("Install it."));
    case greeting:
        if (!is(Firmware::greeting())) break;
        return image_answer();
    default: break;
    }
    return message(failure, {});
}

std::optional<Bytes> Relay::image_answer() {
    // Taking the fault and clearing it is one atomic step, so it strikes a single request even if
    // another thread sets the next one meanwhile.
    switch (next_fault.exchange(Fault::none)) {
    case Fault::none: return message(transfer, image_);
    case Fault::server_error: return message(failure, {});
    case Fault::absurd_size: return message(transfer, std::uint64_t{1} << 60, {});
    case Fault::hang_up: break;
    }
    return std::nullopt;
}

bool Relay::wait_for(int socket, short event) const {
    pollfd sources[] = {{socket, event, 0}, {stop_, POLLIN, 0}};
    while (poll(sources, std::size(sources), -1) < 0 && errno == EINTR) {
    }
    // Nothing reads `stop_`, so once written it stays readable and every later wait fails too. A
    // hang-up on the socket still gives true, and the following call reports it.
    return sources[1].revents == 0;
}

bool Relay::read_exactly(int host, Bytes& bytes) const {
    for (std::size_t have = 0; have < bytes.size();) {
        // A stop counts as 0 bytes, the same as a host that closed its end.
        const ssize_t count = wait_for(host, POLLIN) ? recv(host, &bytes[have], bytes.size() - have, 0) : 0;
        if (count <= 0) return false;
        have += count;
    }
    return true;
}

bool Relay::write_all(int host, engine::ByteView bytes) const {
    while (!bytes.empty()) {
        // Without `MSG_NOSIGNAL`, writing to a host that has gone would raise SIGPIPE, which by
        // default ends the process. A send may take only part of the bytes, so the loop goes on
        // with the rest.
        const ssize_t count = wait_for(host, POLLOUT) ? send(host, bytes.data(), bytes.size(), MSG_NOSIGNAL) : 0;
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace sim
