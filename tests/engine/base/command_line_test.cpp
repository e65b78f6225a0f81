/*
 * Feeds whole argument lists to a parser with one required option, and checks both the exit code
 * and the single line logged for a mistake. The helper builds a fresh parser for each call, so no
 * case inherits what an earlier one parsed.
 */
#include "engine/base/command_line.h"

#include <CLI/CLI.hpp>

#include "tests/support/world_test.h"

namespace engine {
namespace {

/// The exit code, or -1 for a command line that lets the program go on.
int parse(std::vector<const char*> arguments) {
    CLI::App line("test");
    std::string board;
    line.add_option("--board", board)->required();
    // The first argument is taken for the program's name, so without this one the option under
    // test would be swallowed.
    arguments.insert(arguments.begin(), "program");
    return parse_command_line(line, static_cast<int>(arguments.size()), arguments.data()).value_or(-1);
}

TEST(CommandLine, AMistakeIsToldInOneLineThatNamesWhatWasNotKnown) {
    EXPECT_EQ(parse({"--board", "usb"}), -1);
    EXPECT_EQ(parse({"--help"}), 0);
    EXPECT_EQ(parse({"--bord=usb"}), usage_error);
    EXPECT_EQ(support::logged("The following argument was not expected: --bord=usb (see --help)"), 1)
        << "the unknown option, not the missing one";
    EXPECT_EQ(parse({"--bord=usb", "--quick"}), usage_error);
    EXPECT_EQ(support::logged("The following arguments were not expected: --bord=usb --quick (see --help)"), 1);
    EXPECT_EQ(parse({}), usage_error);
    EXPECT_EQ(support::logged("--board is required (see --help)"), 1);
}

}  // namespace
}  // namespace engine
