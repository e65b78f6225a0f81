#include "engine/device/browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "engine/base/log.h"

namespace engine {

namespace {

bool is_web_or_mail(std::string_view address) {
    const auto is_control = [](unsigned char letter) { return letter < ' ' || letter == 0x7f; };
    return (address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:")) &&
           std::ranges::none_of(address, is_control);
}

void start_program(std::string program, std::string argument) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // A browser outlives the app, and must not keep its serial port or sockets open.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) return log_error("Cannot start {} to open {}: {}", program, argument, std::strerror(error));
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

bool open_address(std::string_view address) {
    if (!is_web_or_mail(address)) {
        log_warning("Not opening '{}': it is no web or mail address", address);
        return false;
    }
    log_info("Opening {}", address);
    on_open_address()(address);
    return true;
}

Event<std::string_view>& on_open_address() {
    static Event<std::string_view> event;
    return event;
}

Subscription use_system_browser(const char* program) {
    return on_open_address().subscribe(
        [program = std::string(program)](std::string_view address) { start_program(program, std::string(address)); });
}

}  // namespace engine
