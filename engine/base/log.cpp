#include "engine/base/log.h"

#include <cstdio>

namespace engine {
namespace {

std::atomic<LogLevel> console_level = LogLevel::info;

}  // namespace

void log_line(LogLevel level, std::string_view text) {
    static constexpr std::string_view prefixes[] = {"", "warning: ", "error: ", "exception: "};
    if (level >= console_level) {
        const std::string line = fmt::format("{}{}\n", prefixes[static_cast<int>(level)], text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    on_log_line()(level, text);
}

Event<LogLevel, std::string_view>& on_log_line() {
    // Destructors of statics log too.
    static auto& immortal = *new Event<LogLevel, std::string_view>;
    return immortal;
}

void set_console_log_level(LogLevel level) { console_level = level; }

}  // namespace engine
