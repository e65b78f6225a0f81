#include <gmock/gmock.h>

#include <sstream>

#include "app/data_folder.h"
#include "tests/app/child.h"

namespace {

using support::Child;

TEST(CommandLine, BadInputGetsAClearLineAndFails) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"--bord=usb", "", "--bord"},
        {"--size=big", "", "--size: expected WIDTHxHEIGHT"},
        {"--scene=Nowhere", "", "--scene: unknown scene 'Nowhere'"},
        {"--scene=Intro", "", "Intro is part of the game"},
        {"--seed=1", "wait 1\nwaitt 1", "a.play:2: unknown command 'waitt'; did you mean 'wait'?"},
        {"--seed=1", "# comment\n\nwait", "a.play:3: expected: wait SECONDS"},
        {"--seed=1", "include a.play", "a.play:1: a script includes itself"},
        {"--seed=1", "wait 1\nfps 0", "a.play:2: expected a number from 1, not '0'"},
        {"--seed=1", "expect Zyxwv.on == true", "a.play:1: unknown component 'Zyxwv'\n"},
        {"--seed=1", "restart\nexpect Run.time_scale == 2", "a.play:2: expected Run.time_scale == 2, but it is 1"},
    };
    for (const auto& [option, script, message] : cases) {
        Child app({"nubo-play", option, "a.play"}, script);
        EXPECT_NE(app.exit_code(), 0) << message;
        EXPECT_THAT(app.output(), testing::HasSubstr(message));
    }
}

TEST(CommandLine, WithoutOpenGlEsTheAppSaysSoInOneLineAndStops) {
    Child app({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER",
               support::built("nubo"), "--data", "data", "--scene", "Controls"});
    EXPECT_NE(app.exit_code(), 0);
    EXPECT_EQ(app.output(), "error: Cannot draw with OpenGL ES 3.0: there is no display\n");
}

TEST(CommandLine, EveryListedSceneOpens) {
    Child list({"nubo-play", "--scene=list"});
    ASSERT_EQ(list.exit_code(), 0);
    ASSERT_THAT(list.output(), testing::HasSubstr("FirmwareRelay"));
    std::istringstream names(list.output());
    for (std::string name; std::getline(names, name);) {
        Child app({"nubo-play", "--scene", name, "a.play"}, "wait 5");
        EXPECT_EQ(app.exit_code(), 0) << name << ": " << app.output();
    }
}

TEST(CommandLine, AnUnwritableDataFolderIsSaidAtTheStart) {
    Child app({"nubo-play", "--data", "a.play/data", "a.play"});
    EXPECT_TRUE(app.wait_for_output("cannot write to the data folder"));
}

TEST(CommandLine, ASecondCopyOnOneDataFolderIsRefused) {
    const app::DataFolder claimed("", true);
    Child app({"nubo-play", "--data", engine::data_folder(), "a.play"});
    EXPECT_NE(app.exit_code(), 0);
    EXPECT_THAT(app.output(), testing::HasSubstr("already running"));
}

}  // namespace
