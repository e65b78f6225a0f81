/*
 * Runs the programs as separate processes and judges them by their output and exit codes. The
 * board and the player meet through a temporary folder of devices, and the test moves the toy when
 * the player's script prints the tutorial step it has reached. The second test gives the player a
 * device that is no serial port.
 */
#include <gmock/gmock.h>

#include <thread>

#include "tests/app/child.h"

namespace {

using support::Child;
using support::include;
using namespace std::chrono_literals;

TEST(WiredBoard, ANewcomerPlaysToAWinWithABoardInAnotherProcess) {
    // Declared before the processes, so it is destroyed after them.
    const engine::TemporaryFolder ports;
    Child board({"nubo-sim", "board", "--devices", ports.path()});
    ASSERT_TRUE(board.wait_for_output("plugged in")) << board.output();
    board.tell("toy 0 0 1 -90 45");
    board.tell("tag 3");

    Child app({"nubo-play", "--board", "usb", "--devices", ports.path(), "a.play"}, R"(
        until Run.scene == Pregame
        until PopupManager.active_type == PROFILE_REGISTRATION 60
        type Mia
        tap "Next"
        tap "OK"
        )" + include("shell/common/finish_registration.play") + R"(
        tap "Play"
        until TutorialManager.step == move 60
        print TutorialManager.step
        until TutorialManager.step == pull
        print TutorialManager.step
        until GameManager.activeState == END_LEVEL 120
        expect Run.errors == 0
    )");
    ASSERT_TRUE(app.wait_for_output("step = move")) << app.output();
    board.tell("toy -7 0 1 -90 45");
    ASSERT_TRUE(app.wait_for_output("step = pull")) << app.output();

    // A busy machine may miss a swing, as a child may, so it is made again until the game is won.
    while (app.running()) {
        // One swing takes 4.2 seconds, and the player is checked only between swings, so the loop
        // can outlast it by that much.
        for (const auto& [pitch, held] : {std::pair{"70.3", 2000ms}, {"60", 200ms}, {"45", 2000ms}}) {
            board.tell(std::string("toy -7 0 1 -90 ") + pitch);
            std::this_thread::sleep_for(held);
        }
    }
    EXPECT_EQ(app.exit_code(), 0) << app.output();
}

TEST(WiredBoard, APortThatCannotBeOpenedSaysWhy) {
    const engine::TemporaryFolder ports;
    // /dev/null can be opened but refuses terminal requests, which gives the message expected
    // below.
    ASSERT_EQ(symlink("/dev/null", (ports.path() + "/ttyACM0").c_str()), 0);
    Child app({"nubo-play", "--board", "usb", "--devices", ports.path(), "a.play"}, "wait 1");
    EXPECT_EQ(app.exit_code(), 0);
    EXPECT_THAT(app.output(), testing::ContainsRegex("ttyACM0: .*Inappropriate ioctl"));
}

}  // namespace
