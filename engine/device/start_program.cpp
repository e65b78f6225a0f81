#include "engine/device/start_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/base/log.h"

namespace engine {

void start_program(std::string program, std::string argument) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The program outlives the app, and must not keep its serial port or sockets open.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) return log_error("Cannot start {} to open {}: {}", program, argument, std::strerror(error));
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace engine
