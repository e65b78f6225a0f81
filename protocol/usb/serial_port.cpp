/*
 * Waits on a non-blocking descriptor with poll, beside an event descriptor that lets close
 * interrupt a waiting reader or writer. While read and write use the port, each holds its own
 * mutex, and close takes both before it gives up the descriptor, so neither is left using a closed
 * one. open comes first, and open_ turns true only when it has fully succeeded.
 */
#include "protocol/usb/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace DalvaneAPI::Platforms::USB {
namespace {

/// A board that takes no byte for this long is stuck, and must not hang the app with it.
constexpr int write_timeout_ms = 2000;

std::string last_error() { return std::generic_category().message(errno); }

bool should_retry() { return errno == EAGAIN || errno == EINTR; }

bool SetPortConfig(int port) {
    termios settings{};
    if (tcgetattr(port, &settings) != 0) return false;
    cfmakeraw(&settings);
    cfsetspeed(&settings, B9600);
    settings.c_cflag = (settings.c_cflag & ~(CSTOPB | CRTSCTS)) | CLOCAL | CREAD;
    // cfmakeraw turns off IXON but leaves these two as they were.
    settings.c_iflag &= ~(IXOFF | IXANY);
    if (tcsetattr(port, TCSANOW, &settings) != 0) return false;

    // A pseudo-terminal has no modem lines, and works without them.
    const int lines = TIOCM_RTS | TIOCM_DTR;
    ioctl(port, TIOCMBIS, &lines);
    return true;
}

}  // namespace

SerialPort::~SerialPort() {
    if (port_ >= 0) ::close(port_);
    if (wake_ >= 0) ::close(wake_);
}

SerialPort::Failure SerialPort::open(const std::string& path) {
    wake_ = eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0) return last_error();
    port_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // On failure open_ stays false, so close does nothing and the destructor frees the
    // descriptors.
    if (port_ < 0 || !SetPortConfig(port_)) return last_error();
    open_ = true;
    return std::nullopt;
}

void SerialPort::close() {
    if (!open_.exchange(false)) return;
    // The wake-up must come before the locks: a reader waiting in poll holds read_mutex_ and might
    // never let it go.
    eventfd_write(wake_, 1);
    const std::scoped_lock lock(read_mutex_, write_mutex_);
    ::close(std::exchange(port_, -1));
}

ByteView SerialPort::read(std::span<std::uint8_t> buffer) {
    const std::lock_guard lock(read_mutex_);
    while (open_) {
        reader_busy_ = false;
        pollfd sources[] = {{port_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (poll(sources, std::size(sources), -1) < 0 && !should_retry()) break;
        reader_busy_ = true;
        const ssize_t count = ::read(port_, buffer.data(), buffer.size());
        if (count > 0) return buffer.first(static_cast<std::size_t>(count));
        // The read is tried before the hang-up is looked at, so bytes that came just before it
        // still arrive. Without the hang-up test, poll could return at once again and again.
        if (count == 0 || !should_retry() || (sources[0].revents & (POLLHUP | POLLERR))) break;
    }
    return {};
}

SerialPort::Failure SerialPort::write(ByteView bytes) {
    const std::lock_guard lock(write_mutex_);
    while (!bytes.empty()) {
        if (!open_) return "The port is closed.";
        if (const ssize_t count = ::write(port_, bytes.data(), bytes.size()); count >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(count));
            continue;
        }
        if (!should_retry()) return last_error();
        pollfd sources[] = {{port_, POLLOUT, 0}, {wake_, POLLIN, 0}};
        // Each wait begins anew, so the limit is on a stall and not on the whole write.
        if (poll(sources, std::size(sources), write_timeout_ms) == 0) return "The write timed out.";
    }
    return std::nullopt;
}

bool SerialPort::is_delivering() {
    // Either mutex keeps close from giving up the descriptor, but a waiting reader holds
    // read_mutex_, and taking that one would block until it returned.
    const std::lock_guard lock(write_mutex_);
    pollfd source{port_, POLLIN, 0};
    // The reader marks itself busy before it takes the bytes, so in this order none can slip between the two tests.
    return (open_ && poll(&source, 1, 0) > 0) || reader_busy_;
}

}  // namespace DalvaneAPI::Platforms::USB
