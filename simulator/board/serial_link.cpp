#include "simulator/board/serial_link.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace sim {
namespace {

/// Without this the terminal would echo the board's bytes back to it until the host has set the port up. Closing the
/// host's end also makes the terminal report a hang-up, which is how the board knows that no host is there.
bool make_raw(const char* host_end) {
    const int port = open(host_end, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (port < 0) return false;
    termios settings{};
    tcgetattr(port, &settings);
    cfmakeraw(&settings);
    tcsetattr(port, TCSANOW, &settings);
    close(port);
    return true;
}

/// A link to nothing, such as a killed simulator leaves, may be replaced. Nothing else may.
bool make_link(const char* target, const std::string& path) {
    char current[64] = {};
    const bool is_link = readlink(path.c_str(), current, sizeof current - 1) > 0;
    if (is_link && (access(path.c_str(), F_OK) != 0 || std::string_view(current) == target)) unlink(path.c_str());
    return symlink(target, path.c_str()) == 0;
}

}  // namespace

SerialLink::SerialLink(std::shared_ptr<Board> board, std::string path)
    : board_(std::move(board)), path_(std::move(path)) {
    update();
}

SerialLink::~SerialLink() { close_port(); }

void SerialLink::update() {
    if (terminal_ >= 0) read_host();
    const bool board_hung_up = host_present_ && !board_->is_linked();
    if (board_hung_up || !board_->is_reachable()) close_port();
    if (terminal_ < 0 && board_->is_reachable()) open_port();
    flush();
}

void SerialLink::open_port() {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char host_end[64];
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0 ||
        ptsname_r(terminal, host_end, sizeof host_end) != 0 || !make_raw(host_end) || !make_link(host_end, path_)) {
        const int error = errno;
        if (terminal >= 0) close(terminal);
        throw std::system_error(error, std::generic_category(), "Cannot make the port " + path_);
    }
    terminal_ = terminal;
}

void SerialLink::close_port() {
    if (terminal_ < 0) return;
    unlink(path_.c_str());
    close(std::exchange(terminal_, -1));
    board_->unlink();
    host_present_ = false;
    unsent_.clear();
}

void SerialLink::read_host() {
    pollfd state{terminal_, POLLIN, 0};
    poll(&state, 1, 0);
    const bool host_gone = state.revents & POLLHUP;
    if (!host_present_ && board_->is_reachable() && (!host_gone || state.revents & POLLIN)) {
        host_present_ = true;
        board_->link([this](engine::ByteView frame, bool) { send(frame); });
    }

    std::uint8_t buffer[4096];
    for (ssize_t count; (count = read(terminal_, buffer, sizeof buffer)) > 0;)
        board_->receive({buffer, static_cast<std::size_t>(count)});

    if (host_gone && std::exchange(host_present_, false)) {
        board_->unlink();
        unsent_.clear();
    }
}

/// A host that does not keep up loses whole frames, never parts of one.
void SerialLink::send(engine::ByteView frame) {
    flush();
    if (!unsent_.empty()) return;
    unsent_.assign(frame.begin(), frame.end());
    flush();
}

void SerialLink::flush() {
    if (unsent_.empty()) return;
    const ssize_t count = write(terminal_, unsent_.data(), unsent_.size());
    if (count > 0) unsent_.erase(unsent_.begin(), unsent_.begin() + count);
}

}  // namespace sim
