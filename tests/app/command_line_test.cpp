/*
 * Runs the built programs as separate processes through Child and judges them by exit code,
 * printed text and the files they leave. Each test gives wrong options, scripts, content or
 * surroundings and expects a definite message, except the one that opens each listed scene and
 * expects success. The run on altered content uses a program placed in a temporary folder, beside
 * a content folder made of links and one changed file.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "app/data_folder.h"
#include "tests/app/child.h"

namespace {

using support::Child;
namespace fs = std::filesystem;

/// Makes `folder` hold a nubo-play that reads content in which the file `changed` says `text`; all else there is a
/// link to the real content. Gives the program's path.
std::string nubo_play_on_changed_content(const fs::path& folder, const fs::path& changed, std::string_view text) {
    fs::create_directories(folder / "bin");
    const fs::path program = folder / "bin/nubo-play";
    std::error_code other_disk;
    fs::create_hard_link(support::built("nubo-play"), program, other_disk);
    // A hard link cannot cross file systems; a copy can.
    if (other_disk) fs::copy_file(support::built("nubo-play"), program);

    fs::path real = engine::content_folder(), copy = folder / "content";
    // Walks down the path one step a pass. For templates/levels/x.yaml the folders content,
    // templates and levels are made anew, each with links to all its entries but the next step.
    // The changed file is thus absent at the end, and writing it creates a file instead of
    // following a link into the real content.
    for (const fs::path& step : changed) {
        fs::create_directory(copy);
        for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != step) fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
        real /= step;
        copy /= step;
    }
    EXPECT_TRUE(engine::write_file(copy.string(), text));
    return program.string();
}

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

TEST(CommandLine, AMistakeInALevelIsToldInOneLineAndTheScreenGoesToTheDataFolder) {
    const engine::TemporaryFolder folder;
    const fs::path level = "templates/levels/entrance/Level 3.yaml";
    std::string text = *engine::read_text(engine::content_path(level.string()));
    // Throws if the level no longer has this text, as replace() refuses a start of npos.
    text.replace(text.find("shots: 3"), 8, "shots: three");
    const std::string program = nubo_play_on_changed_content(folder.path(), level, text);

    const std::string data = folder.path() + "/data";
    Child app({program, "--level", "entrance/3", "--data", data, "a.play"}, "wait 5");
    EXPECT_EQ(app.exit_code(), 1);
    const std::string told = "content/templates/levels/entrance/Level 3.yaml:3: shots must be a whole number";
    EXPECT_THAT(app.output(), testing::HasSubstr("\nexception: " + told));
    // The first and the last place are the same, so it is told once.
    EXPECT_EQ(app.output().find(told), app.output().rfind(told)) << app.output();
    EXPECT_THAT(app.output(), testing::HasSubstr("a.play:1: stopped by the exception above\n"));
    EXPECT_TRUE(engine::file_exists(data + "/nubo-play-failure.png")) << app.output();

    const std::string chosen = folder.path() + "/failed.png";
    // The real content this time: the failure comes from the script.
    Child elsewhere({"nubo-play", "--data", data, "--failure-screenshot", chosen, "a.play"},
                    "expect Run.time_scale == 2");
    EXPECT_EQ(elsewhere.exit_code(), 1);
    EXPECT_THAT(elsewhere.output(), testing::HasSubstr("The screen at that moment is in " + chosen));
    EXPECT_TRUE(engine::file_exists(chosen));
}

TEST(CommandLine, WithoutOpenGlEsTheAppSaysSoInOneLineAndStops) {
    // Child looks beside the tests for the first word only, which is env here, so the app's path
    // is given whole.
    Child app({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER",
               support::built("nubo"), "--data", "data", "--scene", "Controls"});
    EXPECT_NE(app.exit_code(), 0);
    EXPECT_EQ(app.output(), "error: Cannot draw with OpenGL ES 3.0: there is no display\n");
}

TEST(CommandLine, EveryListedSceneOpens) {
    Child list({"nubo-play", "--scene=list"});
    ASSERT_EQ(list.exit_code(), 0);
    // Without a name that must be there, an empty list would pass the loop below unnoticed.
    ASSERT_THAT(list.output(), testing::HasSubstr("FirmwareRelay"));
    std::istringstream names(list.output());
    for (std::string name; std::getline(names, name);) {
        Child app({"nubo-play", "--scene", name, "a.play"}, "wait 5");
        EXPECT_EQ(app.exit_code(), 0) << name << ": " << app.output();
    }
}

TEST(CommandLine, AnUnwritableDataFolderIsSaidAtTheStart) {
    // a.play is a file, so no folder can be made under it.
    Child app({"nubo-play", "--data", "a.play/data", "a.play"});
    EXPECT_TRUE(app.wait_for_output("cannot write to the data folder"));
}

TEST(CommandLine, ASecondCopyOnOneDataFolderIsRefused) {
    // Has a name so that it outlives the child; an unnamed temporary would be gone before the
    // child starts.
    const app::DataFolder claimed("", true);
    Child app({"nubo-play", "--data", engine::data_folder(), "a.play"});
    EXPECT_NE(app.exit_code(), 0);
    EXPECT_THAT(app.output(), testing::HasSubstr("already running"));
}

}  // namespace
