#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>

#include "app/data_folder.h"
#include "tests/support/world_test.h"

namespace {

struct Outcome {
    int exit_code;
    std::string output;
};

Outcome play(const std::string& options, const std::string& script) {
    const engine::TemporaryFolder folder;
    EXPECT_TRUE(engine::write_file(folder.path() + "/a.play", script));
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("nubo-play");
    const int status = std::system(
        fmt::format("cd {0} && TMPDIR={0} '{1}' {2} a.play >out 2>&1", folder.path(), program.string(), options)
            .c_str());
    return {WEXITSTATUS(status), engine::read_text(folder.path() + "/out").value_or("")};
}

TEST(CommandLine, BadInputGetsAClearLineAndFails) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"--bord usb", "", "--bord"},
        {"--size big", "", "--size: expected WIDTHxHEIGHT"},
        {"--scene Nowhere", "", "unknown scene 'Nowhere'"},
        {"", "wait 1\nwaitt 1", "a.play:2: unknown command 'waitt'; did you mean 'wait'?"},
        {"", "# comment\n\nwait", "a.play:3: expected: wait SECONDS"},
        {"", "include a.play", "a.play:1: a script includes itself"},
        {"", "restart\nexpect Run.time_scale == 2", "a.play:2: expected Run.time_scale == 2, but it is 1"},
    };
    for (const auto& [options, script, message] : cases) {
        const Outcome outcome = play(options, script);
        EXPECT_NE(outcome.exit_code, 0) << message;
        EXPECT_THAT(outcome.output, testing::HasSubstr(message));
    }
}

TEST(CommandLine, AnUnwritableDataFolderIsSaidAtTheStart) {
    EXPECT_THAT(play("--data a.play/data", "").output, testing::HasSubstr("cannot write to the data folder"));
}

TEST(CommandLine, ASecondCopyOnOneDataFolderIsRefused) {
    const app::DataFolder claimed("", true);
    const Outcome outcome = play("--data " + engine::data_folder(), "");
    EXPECT_NE(outcome.exit_code, 0);
    EXPECT_THAT(outcome.output, testing::HasSubstr("already running"));
}

}  // namespace
