// Sending, receiving and peeking.

#include <fmt/core.h>
#include <sys/socket.h>

#include <cstring>

#include "morlinx/core/log.h"
#include "morlinx/net/socket.h"

namespace zun {
namespace {

using enum Socket::Error;

constexpr std::string_view no_permission_line = "A caller in the call stack does not have the required permissions.";

std::string system_error_line(int code) {
    return fmt::format(
        "socketFlags is not a valid combination of values. -or- An operating system error occurs while accessing the "
        "Socket. See the Remarks section for more information. {}",
        code);
}

std::string reported_line(std::string_view operation, int code) {
    const char* name = strerrorname_np(code);
    return fmt::format("socket {} got error '{}'", operation, name ? name : "");
}

}  // namespace

/// How the eight receives and peeks differ.
struct Socket::Receiving {
    Net_Address* from = nullptr;
    bool whole = false;
    bool peek = false;
};

bool Socket::check_range(std::size_t buffer_size, int offset, int& size) {
    const std::int64_t rest = static_cast<std::int64_t>(buffer_size) - offset;
    if (size == -1) size = static_cast<int>(rest);
    if (offset >= 0 && size >= 0 && size <= rest) return true;
    return fail(UNSPECIFIED_ERROR,
                "offset is less than 0. -or- offset is greater than the length of buffer. -or- size is less than 0. "
                "-or- size is greater than the length of buffer minus the value of the offset parameter.");
}

bool Socket::send_range(const Net_Address* address, bool whole, engine::ByteView buffer, int& sent, int offset,
                        int size) {
    sent = 0;
    if (size == -1) size = static_cast<int>(buffer.size()) - offset;
    if (whole && size < 1) return true;
    if (!check_open() || !check_range(buffer.size(), offset, size)) return false;
    if (address && !address->platform) {
        return fail(UNSPECIFIED_ERROR, whole ? "buffer is null." : "buffer is null.  -or- remoteEP is null.");
    }

    sockaddr_storage native;
    const socklen_t length = address ? address->platform->to_native(native) : 0;
    const auto* target = address ? reinterpret_cast<const sockaddr*>(&native) : nullptr;
    do {
        const auto rest = buffer.subspan(offset + sent, size - sent);
        const ssize_t taken =
            uninterrupted([&] { return sendto(handle_, rest.data(), rest.size(), MSG_NOSIGNAL, target, length); });
        if (taken < 0) {
            const int code = errno;
            const Error error = classify(code, {{EWOULDBLOCK, CANNOT_SEND_NOW},
                                                {EINPROGRESS, OTHER_OP_RUNNING_PLEASE_RETRY},
                                                {EADDRNOTAVAIL, ADDRESS_INVALID}});
            if (!address) return fail(error, reported_line("send", code));
            if (whole) return fail(UNSPECIFIED_ERROR, system_error_line(code));
            return code == EPERM ? fail(error, no_permission_line) : fail(error, system_error_line(code));
        }
        sent += static_cast<int>(taken);
    } while (whole && sent < size);
    return true;
}

bool Socket::send(engine::ByteView buffer, int& sent, int offset, int size) {
    return send_range(nullptr, false, buffer, sent, offset, size);
}

bool Socket::send_all(engine::ByteView buffer, int& sent, int offset, int size) {
    return send_range(nullptr, true, buffer, sent, offset, size);
}

bool Socket::send_to(const Net_Address& address, engine::ByteView buffer, int& sent, int offset, int size) {
    return send_range(&address, false, buffer, sent, offset, size);
}

bool Socket::send_all_to(const Net_Address& address, engine::ByteView buffer, int& sent, int offset, int size) {
    return send_range(&address, true, buffer, sent, offset, size);
}

bool Socket::fail_to_receive(const Receiving& how, int code) {
    // The two that are polled keep quiet about an empty queue.
    if (code == EWOULDBLOCK && !how.whole && !how.peek) return fail(NOTHING_TO_RECEIVE);
    if (code == EPERM) return fail(UNSPECIFIED_ERROR, no_permission_line);
    if (how.from) {
        const Error error = classify(code, {{EWOULDBLOCK, NOTHING_TO_RECEIVE},
                                            {EINPROGRESS, OTHER_OP_RUNNING_PLEASE_RETRY},
                                            {EMSGSIZE, DATAGRAM_BIGGER_THAN_BUFFER}});
        return fail(error, system_error_line(code));
    }
    return fail(classify(code, {{EWOULDBLOCK, NOTHING_TO_RECEIVE}}),
                (how.whole && how.peek ? "peek_all: " : "") + reported_line("receive", code));
}

bool Socket::receive_range(const Receiving& how, Space buffer, int& received, int offset, int size) {
    received = 0;
    if (!check_open() || !check_range(buffer.size(), offset, size)) return false;
    if (size == 0) return true;
    if (how.from && !is_udp() && (how.whole || how.peek)) {
        if (const auto peer = remote_end_point()) net_address_from_end_point(*peer, *how.from);
    }

    // With MSG_TRUNC a datagram reports its whole length, and so shows that it did not fit.
    const int flags =
        (is_udp() ? MSG_TRUNC : 0) | (how.peek ? MSG_PEEK : 0) | (how.peek && how.whole ? MSG_WAITALL : 0);
    do {
        const Space rest = buffer.subspan(offset + received, size - received);
        sockaddr_storage sender{};
        socklen_t length = sizeof sender;
        const ssize_t count = uninterrupted([&] {
            return recvfrom(handle_, rest.data(), rest.size(), flags, reinterpret_cast<sockaddr*>(&sender), &length);
        });
        if (count < 0) return fail_to_receive(how, errno);
        if (count > std::ssize(rest)) return fail_to_receive(how, EMSGSIZE);
        if (how.from && is_udp()) net_address_from_end_point(End_Point::from_native(sender), *how.from);
        received += static_cast<int>(count);

        if (how.peek) return !how.whole || received == size || fail_to_receive(how, EWOULDBLOCK);
        if (count == 0 && !is_udp()) {
            is_connected = false;
            close();
            Log::Dbg("would close socket after 0 receive");
            return how.from && (!how.whole || check_open());
        }
    } while (how.whole && received < size);
    return true;
}

bool Socket::receive(Space buffer, int& received, int offset, int size) {
    return receive_range({}, buffer, received, offset, size);
}

bool Socket::receive_all(Space buffer, int& received, int offset, int size) {
    return receive_range({.whole = true}, buffer, received, offset, size);
}

bool Socket::receive_from(Net_Address& address, Space buffer, int& received, int offset, int size) {
    return receive_range({.from = &address}, buffer, received, offset, size);
}

bool Socket::receive_all_from(Net_Address& address, Space buffer, int& received, int offset, int size) {
    return receive_range({.from = &address, .whole = true}, buffer, received, offset, size);
}

bool Socket::peek(Space buffer, int& received, int offset, int size) {
    return receive_range({.peek = true}, buffer, received, offset, size);
}

bool Socket::peek_all(Space buffer, int& received, int offset, int size) {
    return receive_range({.whole = true, .peek = true}, buffer, received, offset, size);
}

bool Socket::peek_from(Net_Address& address, Space buffer, int& received, int offset, int size) {
    return receive_range({.from = &address, .peek = true}, buffer, received, offset, size);
}

bool Socket::peek_all_from(Net_Address& address, Space buffer, int& received, int offset, int size) {
    return receive_range({.from = &address, .whole = true, .peek = true}, buffer, received, offset, size);
}

}  // namespace zun
