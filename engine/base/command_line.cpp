/*
 * Runs a CLI11 parser and turns its exceptions into an exit code, with each mistake logged through
 * `refuse_command_line`.
 */
#include "engine/base/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/base/log.h"

namespace engine {

std::optional<int> parse_command_line(CLI::App& line, int argc, const char* const* argv) {
    try {
        line.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // `Success` and `ExtrasError` derive from `ParseError`, so their handlers must stand
        // before its own. For help or version, `exit` prints the text and returns 0.
        return line.exit(request);
    } catch (const CLI::ExtrasError& error) {
        return refuse_command_line(error.what());
    } catch (const CLI::ParseError& error) {
        // A wrong option often leaves a required argument unread: the option is the mistake to tell.
        const std::vector<std::string> unknown = line.remaining(true);
        // With no unknown argument left over, the parser's own message is the one to show.
        return unknown.empty() ? refuse_command_line(error.what()) : refuse_arguments(unknown);
    }
    return std::nullopt;
}

int refuse_command_line(std::string_view problem) {
    log_error("{} (see --help)", problem);
    return usage_error;
}

int refuse_arguments(const std::vector<std::string>& unknown) {
    return refuse_command_line(fmt::format("The following argument{} not expected: {}",
                                           unknown.size() == 1 ? " was" : "s were", fmt::join(unknown, " ")));
}

}  // namespace engine
