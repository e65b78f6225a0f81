#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "app/application.h"
#include "app/play/script.h"

namespace app {

/// Plays the app from a script.
class Player {
public:
    /// `command_line` is `main`'s own, with which a restart runs the program again. Throws for a faulty script.
    explicit Player(Options options, char** command_line = nullptr);

    /// Starts the app, runs every line and quits. False when a line failed, which is logged with a screenshot.
    bool play();

    // For the commands. Whatever runs frames throws when the app has logged an exception.

    Application& application() { return *application_; }
    void step(int frames = 1);
    /// Real seconds of the app's clock.
    void wait(double seconds);
    /// False when the time ran out first.
    [[nodiscard]] bool wait_until(const std::function<bool()>& condition, double seconds);
    /// Replaces this process by a new one, which goes on with the next line, on the same data.
    [[noreturn]] void restart(bool quit_cleanly);

private:
    /// What one process hands on to the next.
    struct Handover {
        std::size_t next_line = 0;
        std::int64_t utc_microseconds = 1'767'225'600'000'000;  ///< New Year 2026.
        std::string temporary_data;

        static Handover from_environment();
        void to_environment() const;
    };

    void start();
    void run(const Line& line);
    /// An exception that the app logged, and so has printed already.
    struct LoggedException : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    void throw_logged_exception();
    void report_failure(std::string_view problem, bool logged);
    std::string failure_screenshot_path() const;

    Options options_;
    char** command_line_;
    std::string script_text_;
    std::vector<Line> lines_;
    Handover handover_ = Handover::from_environment();
    bool catching_up_ = false;

    std::mutex log_mutex_;
    std::string logged_exception_;
    engine::Subscription listening_;

    std::optional<engine::TemporaryFolder> temporary_data_;
    std::optional<Application> application_;
};

}  // namespace app
