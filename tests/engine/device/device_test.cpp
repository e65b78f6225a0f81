/*
 * Tests the device layer as it behaves on a Linux desktop, without a real browser, viewer or
 * screen. Shell scripts written to the data folder play the outside programs and leave a ".got"
 * file, which the test waits for with run_until. Other tests subscribe to the request itself, or
 * withhold a permission and step the world until its answer arrives. What is changed for the whole
 * process, such as the environment or SDL's video, is put back by the test that changed it.
 */
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/device/album.h"
#include "engine/device/browser.h"
#include "engine/device/camera/camera_feed.h"
#include "engine/device/display.h"
#include "engine/device/permissions.h"
#include "engine/device/sharing.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;
using DeviceTest = support::WorldTest;

TEST_F(DeviceTest, TheBrowserGetsAWebAddressUntouchedAndNothingElse) {
    // The script prints each argument followed by a bar, then renames its finished output, so the
    // test can never read half of it.
    const std::string browser = data.path() + "/browser";
    // It also names the app's descriptors that it was left, such as that of an open serial port.
    ASSERT_TRUE(write_file(browser, R"(#!/bin/sh
{ printf '%s|' "$@"; for fd in 3 4 5 6 7 8 9; do [ -e /proc/$$/fd/$fd ] && printf 'fd%s|' $fd; done; } > "$0.part"
mv "$0.part" "$0.got"
)"));
    ASSERT_EQ(chmod(browser.c_str(), 0700), 0);
    const Subscription in_use = use_system_browser(browser.c_str());
    // Every descriptor that it looks at is held open, and not closed on exec, as the serial port may be.
    std::vector<int> ports{open("/dev/null", O_RDWR)};
    while (ports.back() >= 0 && ports.back() < 9) ports.push_back(open("/dev/null", O_RDWR));

    // An address starting with a dash could be taken for an option, and the last one hides a
    // newline at its end.
    for (const char* address : {"", "--help", "/bin/sh", "file:///etc/passwd", "https://a.example/\n"}) {
        EXPECT_FALSE(open_address(address)) << address;
    }
    // A shell would run, split or cut this address, so it arrives whole only if it is passed as
    // one argument.
    const std::string address = "https://nubo.example/?a=$(id) b;c";
    EXPECT_TRUE(open_address(address));
    const RealTimeHold hold;
    ASSERT_TRUE(run_until([&] { return file_exists(browser + ".got"); }, 30));
    // One bar means one argument, and no "fd" after it means that no descriptor was left open.
    EXPECT_EQ(read_text(browser + ".got"), address + "|");
    for (const int port : ports) close(port);  // close(-1) does nothing
    // Once it has ended, it leaves no process behind.
    siginfo_t ended{};
    // waitid fails only once there is no child left, running or ended. WNOWAIT keeps the test from
    // collecting the child itself, which would hide one left behind.
    EXPECT_TRUE(run_until([&] { return waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) < 0; }, 30));
    EXPECT_EQ(support::logged("Cannot start"), 0);
}

TEST_F(DeviceTest, OnlyWebAndMailAddressesWithoutControlCharactersOpen) {
    std::vector<std::string> opened;
    const Subscription heard =
        on_open_address().subscribe([&](std::string_view address) { opened.emplace_back(address); });
    for (const char* address : {"http://a.example/", "mailto:parent@a.example", "https://a.example/b"}) {
        EXPECT_TRUE(open_address(address)) << address;
    }
    // \x7f is a control character too, though it lies above the printable ones, so a check for
    // codes below a space would miss it.
    for (const char* address : {"ftp://a.example/", "https://a.example/\x7f", "mailto:a\tb@a.example"}) {
        EXPECT_FALSE(open_address(address)) << address;
    }
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(support::logged("it is no web or mail address"), 3);
}

TEST_F(DeviceTest, SharingHandsOverAnExistingFileAsOneArgument) {
    const std::string viewer = data.path() + "/viewer", picture = data.path() + "/a $(id); b.gif";
    // The script links to its first argument, so "picture" can be read through the link only if
    // the whole path, with its space and semicolon, came as one argument.
    ASSERT_TRUE(write_file(viewer, "#!/bin/sh\nln -s \"$1\" \"$0.got\"\n") && write_file(picture, "picture"));
    ASSERT_EQ(chmod(viewer.c_str(), 0700), 0);
    const Subscription in_use = use_system_sharing(viewer.c_str());

    EXPECT_FALSE(share_file("https://nubo.example/a.gif", "image/gif"));
    EXPECT_EQ(support::logged("Not sharing 'https://nubo.example/a.gif': there is no such file"), 1);
    EXPECT_TRUE(share_file(picture, "image/gif"));
    const RealTimeHold hold;
    EXPECT_TRUE(run_until([&] { return read_text(viewer + ".got") == "picture"; }, 30));

    const Subscription missing = use_system_sharing((data.path() + "/no viewer").c_str());
    // share_file still answers true when the viewer cannot start; only the log tells.
    EXPECT_TRUE(share_file(picture, "image/gif"));
    EXPECT_EQ(support::logged("Cannot start"), 1) << "a viewer that is not there";
}

TEST_F(DeviceTest, AWithheldPermissionIsGrantedOnlyByItsAnswer) {
    EXPECT_TRUE(has_permission(location_permission));
    for (const auto answer : {PermissionAnswer::denied_for_good, PermissionAnswer::granted}) {
        // Withheld anew on each pass, so the second starts without the permission whatever the
        // first was told.
        withhold_permission(camera_permission, answer);
        std::optional<PermissionAnswer> given;
        request_permission(camera_permission, [&](PermissionAnswer reply) { given = reply; });
        // Asking alone grants nothing and calls nothing back: the answer comes with the next step.
        EXPECT_FALSE(has_permission(camera_permission));
        step();
        EXPECT_EQ(given, answer);
        EXPECT_EQ(has_permission(camera_permission), answer == PermissionAnswer::granted);
    }
}

TEST_F(DeviceTest, TheScreenFollowsTheDeviceOnlyToAnAllowedSide) {
    allow_orientations({ScreenOrientation::landscape_right});
    EXPECT_EQ(screen_orientation(), ScreenOrientation::landscape_right);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "LandscapeRight ") << "the system is told where it may turn";
    allow_orientations({ScreenOrientation::landscape_right, ScreenOrientation::landscape_left});
    EXPECT_EQ(screen_orientation(), device_orientation());
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "LandscapeRight LandscapeLeft ");
}

TEST_F(DeviceTest, TheUsersPicturesAreWhereTheirDesktopSays) {
    const std::string home = data.path() + "/home", config = data.path() + "/config";
    // What the desktop's settings file holds, and the folder expected from it. A line commented
    // out does not count, and a path that starts with neither "/" nor "$HOME" is passed over for
    // the usual Pictures.
    const std::pair<const char*, std::string> settings[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"# XDG_PICTURES_DIR=\"/srv/a\"\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"Bilder\"\n", home + "/Pictures"},
        {"", home + "/Pictures"},
    };
    // The process's own are put back at the end.
    std::map<std::string, std::optional<std::string>> kept;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        // An unset variable is kept apart from an empty one, so that it is unset again at the end.
        kept[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    for (const auto& [written, expected] : settings) {
        // An ASSERT here would leave the test early and skip putting the environment back.
        EXPECT_TRUE(write_file(config + "/user-dirs.dirs", written));
        EXPECT_EQ(users_pictures_folder(), expected) << written;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(users_pictures_folder(), home + "/Pictures") << "with no settings of its own";
    for (const auto& [name, value] : kept) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

TEST_F(DeviceTest, TheScreenSleepsOnlyWhenTheGameLetsIt) {
    // As the renderer starts it.
    ASSERT_EQ(SDL_VideoInit("offscreen"), 0) << SDL_GetError();
    set_keep_awake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    set_keep_awake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(keeps_awake());
    SDL_VideoQuit();
}

TEST_F(DeviceTest, AFramePacerGivesOneFrameAPeriodFromTheFirst) {
    // Slower than one a second counts as one a second, and a tenth of a period early is on time.
    const std::pair<float, std::string> paces[] = {{20, "x..x..x..x.."},
                                                   {30, "x.x.x.x.x.x."},
                                                   {0.5f, "x" + std::string(53, '.') + "x"},
                                                   {1.6f, "x" + std::string(33, '.') + "x"}};
    // At 60 frames a second, 1.6 a second is a period of 37.5 frames. Nine tenths of that is
    // 33.75, so frame 34 is the first on time, after 33 dots. The 0.5 counts as 1, so its frame is
    // 54.
    for (const auto& [fps, expected] : paces) {
        FramePacer pacer(fps);
        std::string seen;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            seen += pacer.due() ? 'x' : '.';
            step();
        }
        EXPECT_EQ(seen, expected) << fps << " at " << Clock::real_now();
    }

    // Asked again two thirds of a period late, it counts from then, less half a period, rather than catch up.
    FramePacer late(10);
    EXPECT_TRUE(late.due());
    step(10);
    std::string seen;
    for (int i = 0; i < 11; ++i) {
        seen += late.due() ? 'x' : '.';
        step();
    }
    // The period is 6 frames. Asked at frame 10 instead of 6, the pacer counts from 10 - 3 = 7, so
    // the next are due at 13 and 19, the fourth and tenth characters here.
    EXPECT_EQ(seen, "x..x.....x.");
}

}  // namespace
