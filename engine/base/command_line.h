#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

/// How every program reads its command line, so that all answer a mistake alike.
namespace engine {

/// The exit code for a command line given wrong.
constexpr int usage_error = 2;

/// Reads the command line into `line`'s options. Answers `--help` and `--version`, and a mistake with one line
/// "error: ... (see --help)" that names an argument it does not know before anything it misses; then gives the exit
/// code. Nothing when the program should go on.
std::optional<int> parse_command_line(CLI::App& line, int argc, const char* const* argv);

/// Answers a mistake that the program found itself, as `parse_command_line` would, and gives the exit code.
int refuse_command_line(std::string_view problem);
/// The same for arguments that no option takes.
int refuse_arguments(const std::vector<std::string>& unknown);

}  // namespace engine
