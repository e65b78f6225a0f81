#pragma once

#include <fmt/core.h>

#include <string_view>

#include "engine/base/event.h"

/// The platform log. Any thread may write to it.
namespace engine {

enum class LogLevel {
    info,
    warning,
    error,      ///< Something failed and the program coped.
    exception,  ///< A callback or routine was ended by an exception. It fails any test.
};

void log_line(LogLevel level, std::string_view text);

template <class... Args>
void log_info(fmt::format_string<Args...> format, Args&&... args) {
    log_line(LogLevel::info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void log_warning(fmt::format_string<Args...> format, Args&&... args) {
    log_line(LogLevel::warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void log_error(fmt::format_string<Args...> format, Args&&... args) {
    log_line(LogLevel::error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Raised for every line, on the thread that wrote it.
Event<LogLevel, std::string_view>& on_log_line();

/// Lines below this level stay off the standard error stream; `on_log_line` still hears them.
void set_console_log_level(LogLevel level);

/// From now on, for the rest of the run, every line is written and raised with this text masked, also where JSON or an
/// address escapes some of its characters: for the tokens, keys, pins and addresses that the program is given. A short
/// one is masked only where no letter or digit of its kind goes on from it, so that a pin of four digits leaves other
/// numbers alone.
void mask_in_log(std::string_view secret);

/// The text with every printable character that JSON or an address spells otherwise ("\u0034", "\/", "%34") written as
/// itself, so that a secret is found however much of it was escaped.
std::string unescaped(std::string_view text);

}  // namespace engine
