/*
 * Runs a program as a child process, with a socket as its standard input and its output and errors
 * together in one file of its temporary folder. The constructor writes the script and spawns;
 * running() and exit_code() both learn of the end through reap(), which stores the exit code once.
 * wait_for_output() polls the file, and the destructor kills, reaps and then closes the socket.
 */
#include "tests/app/child.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace support {

Child::Child(std::vector<std::string> command, std::string_view script) {
    if (engine::file_exists(built(command.at(0)))) command[0] = built(command[0]);
    command.insert(command.begin(), {"env", "TMPDIR=" + folder_.path()});
    std::vector<char*> arguments;
    // These point into the strings of command, which must not change from here until the spawn.
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    int ends[2];
    if (!engine::write_file(folder_.path() + "/a.play", script) ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("cannot prepare a process");
    }
    input_ = ends[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order, so the relative name output is opened inside the folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "output", O_WRONLY | O_CREAT, 0600);
    // Shares one file offset, so neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a process");
}

Child::~Child() {
    // Comes first, or reap(0) would block on a process that still runs.
    signal(SIGKILL);
    reap(0);
    close(input_);
}

void Child::reap(int options) {
    if (int status = 0; !exit_code_ && waitpid(pid_, &status, options) == pid_) {
        // An end by SIGTERM, which is 15, gives 143.
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

bool Child::running() {
    reap(WNOHANG);
    return !exit_code_;
}

int Child::exit_code() {
    reap(0);
    return exit_code_.value();
}

void Child::signal(int number) const {
    // Once the process is reaped, the system may give its number to another one.
    if (!exit_code_) kill(pid_, number);
}

void Child::tell(const std::string& line) const { send(input_, (line + '\n').data(), line.size() + 1, MSG_NOSIGNAL); }

std::string Child::output() const { return engine::read_text(folder_.path() + "/output").value_or(""); }

bool Child::wait_for_output(std::string_view text) {
    while (running() && output().find(text) == text.npos) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read again, for the process may print and end between the last reading and the check.
    return output().find(text) != text.npos;
}

std::string built(std::string_view program) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(program);
}

std::string include(std::string_view script) {
    return fmt::format("include \"{}/../tests/play/{}\"\n", engine::content_folder(), script);
}

}  // namespace support
