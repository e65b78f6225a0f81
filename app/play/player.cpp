/*
 * Runs a script line by line against an Application that it owns, and drives the app's frames
 * itself. Commands call back into step(), wait() and wait_until(), which are where time passes. An
 * exception that the app merely logs is kept and thrown at the next check, so it fails the current
 * line. A restart replaces the whole process: the handover travels in an environment variable, and
 * start() in the new process picks the script up from there.
 */
#include "app/play/player.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/play/command.h"

namespace app {
namespace {

using engine::Clock;

constexpr const char* handover_variable = "NUBO_PLAY_HANDOVER";

std::string read_script(const std::string& path) {
    // Standard input can be read only once, so the player keeps the text for a restart.
    if (path == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    const auto text = engine::read_text(path);
    if (!text) throw std::runtime_error(fmt::format("Cannot read {}", path));
    return *text;
}

/// The next process must find on its standard input what this one took from there.
void refill_standard_input(std::string_view text) {
    // pwrite leaves the file offset at 0, so the next process reads from the beginning; a plain
    // write would leave it at the end. A failed memfd_create is caught here too, as pwrite then
    // fails.
    const int file = memfd_create("script", 0);
    if (pwrite(file, text.data(), text.size(), 0) != std::ssize(text) || dup2(file, STDIN_FILENO) < 0) {
        throw std::runtime_error("cannot hand the script on");
    }
}

}  // namespace

Player::Handover Player::Handover::from_environment() {
    Handover handover;
    if (const char* text = std::getenv(handover_variable)) {
        std::istringstream fields(text);
        fields >> handover.next_line >> handover.utc_microseconds >> std::ws;
        std::getline(fields, handover.temporary_data);
    }
    return handover;
}

void Player::Handover::to_environment() const {
    setenv(handover_variable, fmt::format("{} {} {}", next_line, utc_microseconds, temporary_data).c_str(), 1);
}

// Each initialiser uses the one before it, so the members must be declared in this order. The
// script is read through `options_`, as `options` has been moved from by then.
Player::Player(Options options, char** command_line)
    : options_(std::move(options)),
      command_line_(command_line),
      script_text_(read_script(options_.script)),
      lines_(parse_script(script_text_, options_.script)) {
    // Only keeps the first exception and does not throw, since the line may be logged from deep
    // inside the app or from another thread.
    listening_ = engine::on_log_line().subscribe([this](engine::LogLevel level, std::string_view text) {
        const std::lock_guard lock(log_mutex_);
        if (level == engine::LogLevel::exception && logged_exception_.empty()) logged_exception_ = text;
    });

    if (!options_.data.empty()) return;
    // The first process makes the folder; one that follows a restart takes over the same folder,
    // and finds its saves there.
    if (handover_.temporary_data.empty()) {
        temporary_data_.emplace();
    } else {
        temporary_data_.emplace(handover_.temporary_data);
    }
    options_.data = handover_.temporary_data = temporary_data_->path();
}

void Player::start() {
    if (options_.real_time) {
        Clock::start_real();
    } else {
        Clock::start_virtual(handover_.utc_microseconds);
    }
    application_.emplace(options_);

    catching_up_ = true;
    for (std::size_t i = 0; i < handover_.next_line; ++i) {
        if (Commands::find(lines_.at(i).command)->outlasts_restart) run(lines_[i]);
    }
    catching_up_ = false;
}

// `next_line` moves on before its line runs. A restart therefore hands on the line after itself,
// and report_failure() finds the failing line one back.
bool Player::play() {
    try {
        start();
        while (handover_.next_line < lines_.size()) run(lines_[handover_.next_line++]);
        // Closed inside the try, so that an exception logged while the app shuts down fails the
        // run as well.
        application_.reset();
        throw_logged_exception();
        return true;
    } catch (const LoggedException& error) {
        report_failure(error.what(), true);
        return false;
    } catch (const std::exception& error) {
        report_failure(error.what(), false);
        return false;
    }
}

void Player::run(const Line& line) {
    Commands::find(line.command)->run(*this, line);
    throw_logged_exception();
}

void Player::throw_logged_exception() {
    const std::lock_guard lock(log_mutex_);
    // Emptied as it is thrown, so it is reported once and does not also stop the failure
    // screenshot.
    if (!logged_exception_.empty()) throw LoggedException(std::exchange(logged_exception_, {}));
}

void Player::report_failure(std::string_view problem, bool logged) {
    // A logged exception is already on the console, with its own file and line.
    const std::string what = logged ? "stopped by the exception above" : std::string(problem);
    // After a restart this is never 0, so an app that fails to start again is reported at the line
    // that restarted it.
    if (handover_.next_line == 0) {
        engine::log_error("{}", what);  // The app failed to start, before any line: the problem names its own file.
    } else {
        const Line& line = lines_[handover_.next_line - 1];
        engine::log_error("{}:{}: {}", line.file, line.number, what);
    }

    const Command* screenshot = Commands::find("screenshot");
    if (!application_ || !screenshot) return;
    const std::string path = failure_screenshot_path();
    try {
        // This line has no command, file or number, only the argument that `screenshot` reads. A
        // failure here is logged and not thrown, so play() still returns its result.
        screenshot->run(*this, {.arguments = {{path}}});
        engine::log_error("The screen at that moment is in {}", path);
    } catch (const std::exception& error) {
        engine::log_error("No screenshot: {}", error.what());
    }
}

std::string Player::failure_screenshot_path() const {
    if (!options_.failure_screenshot.empty()) return options_.failure_screenshot;
    // A temporary data folder goes with the run, and the picture must outlast it.
    if (!temporary_data_) return options_.data + "/nubo-play-failure.png";
    const char* folder = std::getenv("TMPDIR");
    // The process id keeps runs side by side from overwriting each other's picture.
    return fmt::format("{}/nubo-play-failure-{}.png", folder ? folder : "/tmp", getpid());
}

void Player::step(int frames) {
    for (int frame = 0; frame < frames && !catching_up_; ++frame) {
        application_->world().step();
        throw_logged_exception();
    }
}

void Player::wait(double seconds) {
    static_cast<void>(wait_until([] { return false; }, seconds));
}

bool Player::wait_until(const std::function<bool()>& condition, double seconds) {
    // The microsecond of slack absorbs rounding in the summed frame times, which could otherwise
    // cost one more frame. The condition is tested before the deadline, so even with 0 seconds it
    // is asked once.
    const double deadline = Clock::real_now() + seconds - 1e-6;
    while (!catching_up_ && !condition()) {
        if (Clock::real_now() >= deadline) return false;
        step();
    }
    return true;
}

void Player::restart(bool quit_cleanly) {
    if (!command_line_) throw std::runtime_error("only nubo-play can restart");
    // Otherwise the app is left without its destructors, as if it had been killed.
    if (quit_cleanly) {
        application_.reset();
        throw_logged_exception();
    }

    // Five seconds: on the virtual clock the new process starts that much later.
    constexpr std::int64_t time_away = 5'000'000;
    handover_.utc_microseconds = Clock::utc_microseconds() + time_away;
    handover_.to_environment();
    if (options_.script == "-") refill_standard_input(script_text_);
    // Replacing the process discards whatever stdio still holds in its buffers.
    std::fflush(nullptr);
    // Marks the other descriptors to close at the exec, not now, so they still work if execv
    // fails.
    close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
    // Starts the same binary, whatever the first argument or the working folder is. No destructors
    // run, so the temporary data folder stays for the next process. Execution goes on below only
    // when this fails.
    execv("/proc/self/exe", command_line_);
    throw std::system_error(errno, std::generic_category(), "cannot start again");
}

}  // namespace app
