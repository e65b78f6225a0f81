/*
 * Starts the app without a real display or speakers, sends SIGTERM once its output shows a given
 * moment, and expects exit code 0, where death by the signal itself would give 143.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "tests/app/child.h"

namespace {

TEST(Quitting, TheTerminationSignalEndsTheRealAppCleanly) {
    for (const char* moment : {"Controller is disconnected", "CURRENT STATE --> IN_GAME"}) {
        support::Child app({"env", "SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", support::built("nubo"),
                            "--level", "entrance/1", "--camera", "sim", "--size", "320x180"});
        ASSERT_TRUE(app.wait_for_output(moment)) << app.output();
        app.signal(SIGTERM);
        EXPECT_EQ(app.exit_code(), 0) << app.output();
        EXPECT_EQ(app.output().find("exception: "), std::string::npos) << app.output();
    }
}

}  // namespace
