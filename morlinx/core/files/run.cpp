#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "morlinx/core/files/sys.h"
#include "morlinx/core/log.h"
#include "morlinx/core/text/string_extensions.h"
#include "morlinx/core/text/texts.h"

namespace zun::sys {
namespace {

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

/// A pipe from a child process, and what has come through it.
class Capture {
public:
    std::string text;

    Capture() {
        if (pipe2(ends_.data(), O_CLOEXEC) != 0) fail(errno, "cannot make a pipe");
    }
    Capture(const Capture&) = delete;
    ~Capture() {
        for (int& end : ends_) shut(end);
    }

    /// -1, which poll passes over, once the child has closed its end.
    int read_end() const { return ends_[0]; }
    int write_end() const { return ends_[1]; }
    void close_write_end() { shut(ends_[1]); }

    void read_some() {
        std::array<char, 16384> chunk;
        const ssize_t count = read(read_end(), chunk.data(), chunk.size());
        if (count > 0) {
            text.append(chunk.data(), count);
        } else if (count == 0 || errno != EINTR) {
            shut(ends_[0]);
        }
    }

private:
    static void shut(int& end) {
        if (end >= 0) close(std::exchange(end, -1));
    }

    std::array<int, 2> ends_{};
};

pid_t spawn(const std::string& program, const std::string& argument_text, Capture& out, Capture& err) {
    std::vector<std::string> words{program};
    std::istringstream arguments(argument_text);
    for (std::string word; arguments >> std::quoted(word);) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write_end(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write_end(), STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail(error, "cannot start " + program);

    out.close_write_end();
    err.close_write_end();
    return child;
}

/// Both at once: a child that has filled one pipe waits, and would never close the other.
void drain(Capture& out, Capture& err) {
    while (out.read_end() >= 0 || err.read_end() >= 0) {
        pollfd waiting[] = {{out.read_end(), POLLIN}, {err.read_end(), POLLIN}};
        if (poll(waiting, std::size(waiting), -1) < 0 && errno != EINTR) fail(errno, "cannot wait for the output");
        if (waiting[0].revents) out.read_some();
        if (waiting[1].revents) err.read_some();
    }
}

std::string tidied(std::string_view output) { return Texts::GetStringFromUnicode(StringExtensions::trimmed(output)); }

}  // namespace

std::string run(const std::string& cmd, const std::string& ps) {
    Log::Info(fmt::format("run: {}  args: {}", cmd, ps));
    try {
        Capture out, err;
        const pid_t child = spawn(cmd, ps, out, err);
        drain(out, err);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;

        const std::string errors = tidied(err.text);
        return fmt::format("stderr:[ {}\n]\nstdout:[ {}\n]\n", errors, errors.empty() ? tidied(out.text) : out.text);
    } catch (const std::system_error& error) {
        Log::Info(fmt::format("RUN: {}", error.what()));
        return "";
    }
}

}  // namespace zun::sys
