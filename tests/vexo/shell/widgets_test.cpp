/*
 * Runs small parts of the shell on a test canvas: gallery pictures, popups, an animated button and
 * helpers that fit the screen to the device. Most tests describe their widgets as text for show,
 * fetch them by name with the, and then feed time, taps or pointer moves. The GIF bench loads a
 * whole scene instead. Outcomes are read from the widgets' state, or from the count of log lines
 * where a failure has no other trace.
 */
#include <gmock/gmock.h>

#include "engine/device/browser.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene.h"
#include "engine/ui/box.h"
#include "engine/video/gif_encoder.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/world_test.h"
#include "vexo/shell/board/battery_warning_popup.h"
#include "vexo/shell/gallery/gallery_gif_element.h"
#include "vexo/shell/gallery/gif_test.h"
#include "vexo/shell/widgets/generic_game_popup.h"
#include "vexo/shell/widgets/rotation_setter.h"

namespace vexo {
namespace {

using engine::ui::Button;
using WidgetsTest = UiTest;

TEST_F(WidgetsTest, AGalleryPictureLoadsAndPlaysItsFile) {
    const std::string path = data.path() + "/turn.gif";
    const std::vector frames(2, engine::Image(4, 4, {40, 120, 255}));
    const engine::Bytes gif = engine::encode_gif(frames, {});
    ASSERT_TRUE(engine::write_file(path, engine::ByteView(gif)));
    show("Reel: {Box: {}, GifPlayer: {}, GalleryGifElement: {}}");
    GalleryGifElement& element = the<GalleryGifElement>("Reel");
    element.set_FileName(path);
    element.InitPlayer();
    EXPECT_TRUE(run_until([&] { return element.gifPlayer->state() == engine::GifPlayer::State::playing; }));

    // A file that is gone fails each time the picture is shown again, and says so once each time.
    element.object().set_active(false);
    element.set_FileName(data.path() + "/gone.gif");
    for (const int tries : {1, 2}) {
        element.object().set_active(true);
        element.InitPlayer();
        // The count has to match the try, so a failure that is logged only the first time leaves
        // the second round waiting until it fails.
        EXPECT_TRUE(run_until([&] { return support::logged("Error Loading GIF") == tries; })) << tries;
        element.object().set_active(false);
    }
    // One more frame gives a surplus message the chance to appear, which the waits above would
    // have missed.
    step();
    EXPECT_EQ(support::logged("Error Loading GIF"), 2);
}

using GifBench = support::WorldTest;

TEST_F(GifBench, WaitsForAFileSurvivesTooFewNamesAndTheKeyFSaysHowFarTheFirstIs) {
    const engine::Bytes gif = engine::encode_gif(std::vector(1, engine::Image(4, 4, {40, 120, 255})), {});
    ASSERT_TRUE(engine::write_file(data.path() + "/first.gif", engine::ByteView(gif)));
    engine::load_scene("GifTest");
    GifTest& bench = *engine::find_component<GifTest>();
    // The name is dropped before the first frame, so the bench starts with one name too few. The
    // button stays disabled until the file has been loaded.
    bench.names.pop_back();
    EXPECT_FALSE(bench.PlayButton->interactable);
    step(2);
    ASSERT_TRUE(bench.PlayButton->interactable);
    bench.PlayButton->on_click();
    step(5);
    EXPECT_EQ(engine::find_component<engine::GifPlayer>()->state(), engine::GifPlayer::State::playing);
    EXPECT_EQ(support::logged("frames decoded"), 0);
    engine::Input::feed_key(engine::Key::f, true);
    // The key stays down for a whole frame, so that the bench can notice the press, and is
    // released in the next.
    step();
    engine::Input::feed_key(engine::Key::f, false);
    step();
    EXPECT_EQ(support::logged("1 frames decoded"), 1);
}

TEST_F(WidgetsTest, TheBatteryWarningKeepsTheFirstOfPlacesThatHideAlike) {
    engine::instantiate(engine::Template::load("hub"));
    // A text under every place, so that each hides one thing.
    show(R"(Words: {Box: {at: fill}, Text: {text: "Everywhere", size: 400}}, Warning: {use: shell/battery_warning})");
    BatteryWarningPopup& warning = the<BatteryWarningPopup>("Warning");
    step();
    warning.Open();
    run_for(1);
    ASSERT_TRUE(warning.IsOpen());
    const auto& bubble = *warning.object().child(0).get<engine::ui::Box>();
    const auto& first = *warning.spots.front()->get<engine::ui::Box>();
    // Offset and anchor are both compared, since the same offset from another corner would be a
    // different place.
    EXPECT_EQ(bubble.anchored_position(), first.anchored_position());
    EXPECT_EQ(bubble.anchor_min(), first.anchor_min());
}

TEST_F(WidgetsTest, TheBatteryWarningLeavesAButtonThatCoversItsPlace) {
    engine::instantiate(engine::Template::load("hub"));
    // Wider than the first place all round, and yet far less than the screen: a button, not a dimmer.
    show(R"(Big: {Box: {at: top_left, position: [330, -16], size: [600, 190]}, Image: {}, Button: {}},
            Warning: {use: shell/battery_warning})");
    BatteryWarningPopup& warning = the<BatteryWarningPopup>("Warning");
    step();
    warning.Open();
    run_for(1);
    ASSERT_TRUE(warning.IsOpen());
    const engine::Rect big = the<engine::ui::Box>("Big").screen_rect();
    // This checks the setup, not the popup: the first place must lie wholly inside the button. If
    // the layout of the places changes, the test stops here instead of passing for nothing.
    ASSERT_TRUE(big.intersection(warning.spots.front()->get<engine::ui::Box>()->screen_rect()) ==
                warning.spots.front()->get<engine::ui::Box>()->screen_rect());
    EXPECT_FALSE(warning.object().child(0).get<engine::ui::Box>()->screen_rect().overlaps(big));
}

TEST_F(WidgetsTest, AGamePopupShowsAfterItsDelayAndGoesByTimeOrClick) {
    show(R"(Popup: {GenericGamePopup: {delayTime: 1, displayTime: 2, clickToClose: true, clickArea: Content},
                    children: {Content: {Image: {}, Button: {on_click: GenericGamePopup.CloseOnClick}}}})");
    GenericGamePopup& popup = the<GenericGamePopup>("Popup");
    popup.Open();
    run_for(0.9);
    // Closing at 0.9 seconds, before the delay of 1 is over, has to cancel the pending popup. By
    // the next check 1.9 seconds have passed, and without the cancel it would be open.
    popup.Close();
    run_for(1);
    EXPECT_FALSE(popup.IsOpen());

    popup.Open();
    run_for(1.1);
    // The popup has been up for about 0.1 seconds, and a click this early is ignored so that a tap
    // meant for the game does not close it. Half a second later the same tap works.
    tap({});
    EXPECT_TRUE(popup.IsOpen()) << "too early for a click";
    run_for(0.5);
    tap({});
    EXPECT_FALSE(popup.IsOpen());

    popup.Open();
    // Delay and display time add up to 1 + 2 = 3 seconds, so the popup is still there at 2.9 and
    // gone at 3.1.
    run_for(2.9);
    EXPECT_TRUE(popup.IsOpen());
    run_for(0.2);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(WidgetsTest, APressThatLeavesAnAnimatedButtonDoesNotClickEvenIfItReturns) {
    show("Go: {use: ui/animated_button}");
    int clicks = 0;
    const auto counting = the<Button>("Go").on_click.subscribe([&] { ++clicks; });
    move_to({});
    set_button(true);
    EXPECT_EQ(the<engine::Animator>("Go").state(), "ButtonDown");
    // Leaving the button gives up the press for good. Coming back with the pointer still down must
    // not revive it, so the release ends in the idle state and not in ButtonUp.
    move_to({400, 0});
    move_to({});
    set_button(false);
    EXPECT_EQ(the<engine::Animator>("Go").state(), "ButtonIdle");
    EXPECT_EQ(clicks, 0);

    tap({});
    EXPECT_EQ(the<engine::Animator>("Go").state(), "ButtonUp");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, HelpersAdaptTheScreenToTheDevice) {
    // The safe area starts 90 from the left edge, and the box that fills the canvas must shrink to
    // it.
    engine::Screen::set_safe_area({90, 0, 1350, 1000});
    std::vector<std::string> opened;
    const auto watching = engine::on_open_address().subscribe([&](std::string_view url) { opened.emplace_back(url); });
    show(R"(Safe: {Box: {at: fill}, SafeArea: {}, Image: {}, OpenURL: {url: "https://example.org"}},
            Device: {RotationSetter: {}, ShellIdleAliveCamera: {}})");
    EXPECT_TRUE(support::near(canvas->find("Device")->local_rotation(), engine::Quat::from_euler(0, -7.95f, 0)));
    EXPECT_NEAR(the<engine::ui::Box>("Safe").screen_rect().x, 90, 0.01f);
    EXPECT_NEAR(the<engine::ui::Box>("Safe").height(), 1000, 0.01f);

    // The tap lands on the safe box, whose address is caught by the subscription above and
    // compared.
    tap({});
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org"));

    RotationSetter::I->LockRotation();
    EXPECT_THAT(engine::allowed_orientations(), testing::ElementsAre(engine::ScreenOrientation::landscape_left));
    // Unlocking has to bring back the second orientation, or the screen would stay fixed after the
    // first lock.
    RotationSetter::I->UnlockRotation();
    EXPECT_EQ(engine::allowed_orientations().size(), 2u);
}

}  // namespace
}  // namespace vexo
