/*
 * Keeps the one list of script commands, which the static Commands objects of the command files
 * fill, and checks argument counts against the usage texts.
 */
#include "app/play/command.h"

#include <algorithm>

namespace app {
namespace {

// A local static is built on first use, so it is ready whichever file registers first.
std::vector<Command>& registered() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

// Counts spaces: "shoot AIM POWER [X Z]" takes 2 to 4 arguments, and 3 pass here. A "..." lifts
// the upper limit.
bool Command::accepts(std::size_t argument_count) const {
    const auto count_arguments = [](std::string_view text) -> std::size_t { return std::ranges::count(text, ' '); };
    const std::size_t least = count_arguments(usage.substr(0, usage.find(" [")));
    return argument_count >= least && (argument_count <= count_arguments(usage) || usage.find("...") != usage.npos);
}

Commands::Commands(std::initializer_list<Command> commands) { registered().insert(registered().end(), commands); }

const std::vector<Command>& Commands::all() { return registered(); }

const Command* Commands::find(std::string_view name) {
    const auto found = std::ranges::find(registered(), name, &Command::name);
    return found == registered().end() ? nullptr : &*found;
}

}  // namespace app
