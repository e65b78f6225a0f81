#include <gmock/gmock.h>

#include <array>
#include <set>
#include <thread>
#include <tuple>

#include "engine/base/preferences.h"
#include "engine/input/input.h"
#include "protocol/usb/device_usb.h"
#include "sdk/components/magnet_tracker.h"
#include "tests/protocol/recorder.h"
#include "tests/sdk/board_test.h"

namespace nubo {
namespace {

using engine::Clock;
using testing::HasSubstr;

class Host : public support::BoardTest {
protected:
    void watch_controller() {
        heard.listen(controller()->OnConnectionOpened, "opened");
        heard.listen(controller()->OnConnectionClosed, "closed");
    }
    void press_f5() {
        engine::Input::feed_key(engine::Key::f5, true);
        engine::Input::feed_key(engine::Key::f5, false);
        settle();
    }

    support::Recorder heard;
};

TEST_F(Host, WithoutAConfigurationHasNoControllerAndComponentsSaySo) {
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    EXPECT_FALSE(tracker->Controller());
    EXPECT_EQ(support::logged("Could not find an HostConfig script in scene hierarchy."), 1);
    EXPECT_EQ(support::logged("Could not find a Nubo controller with ID 0"), 1);
}

TEST_F(Host, IsNotMadeAnewWhileTheAppShutsDown) {
    struct LateCaller : engine::Component {
        void on_destroy() override {
            engine::destroy_now(engine::find_object("NuboHost"));
            EXPECT_FALSE(NuboHost::Instance());
        }
    };
    engine::create_object("Late")->add<LateCaller>();
    world.reset();
}

TEST_F(Host, AScanEndsTenRealSecondsAfterTheLastOneBeganEvenWithABoardLinked) {
    start_host(Mode::BLE);
    heard.listen(host()->OnScanTimeout, "timeout");
    Clock::set_scale(0);
    host()->Scan();
    run_for(4);
    const double began = Clock::real_now();
    connect();
    ASSERT_TRUE(run_until([&] { return heard.take() == "timeout false"; }, 20));
    EXPECT_NEAR(Clock::real_now() - began, 10, 0.05);
    EXPECT_FALSE(engine::Preferences::has("FavoriteBLEDevice"));
}

TEST_F(Host, LinksTheFavouriteBoardByItselfInALaterRun) {
    for (const char* pairing : {"NAME", "MAC_ADDR"}) {
        restart();
        table().set_boards({"Attic", pairing});
        start_host(Mode::BLE, pairing);
        EXPECT_FALSE(host()->LinkControllerBLE_Name("Nobody's"));
        connect(pairing);

        restart();
        table().set_boards({"Attic", pairing});
        start_host(Mode::BLE, pairing);
        heard.listen(host()->OnBLEDeviceDiscovered);
        ASSERT_TRUE(run_until([&] { return controller()->IsConnected(); }));
        EXPECT_EQ(controller()->object().name(),
                  fmt::format("{} [{}]", pairing, table().board(1).identity().address()));
        EXPECT_THAT(heard.take(), HasSubstr(pairing));
    }
}

TEST_F(Host, LetsOneBluetoothBoardGoBeforeItConnectsTheNext) {
    table().set_boards({"One", "Two"});
    start_host(Mode::BLE);
    watch_controller();
    connect("One");
    connect("Two");
    ASSERT_TRUE(run_until([&] { return table().board(1).is_linked() && controller()->IsConnected(); }));
    EXPECT_FALSE(table().board(0).is_linked());
    EXPECT_EQ(heard.take(), "opened; closed; closed; opened");
}

TEST_F(Host, OpensOnceWhenTheSameBluetoothBoardIsLinkedAgain) {
    start_host(Mode::BLE);
    connect();
    watch_controller();
    board().unplug();
    run_for(6);
    EXPECT_EQ(heard.take(), "closed; closed") << "the loss, and the time-out of the connection that it cut short";

    ASSERT_TRUE(host()->LinkControllerBLE_Name("Nubo"));
    run_for(5.1);
    EXPECT_EQ(heard.take(), "closed");
    board().plug();
    settle();
    EXPECT_EQ(heard.take(), "opened");
}

TEST_F(Host, GivesEachWiredBoardAControllerAlsoOneThatComesLater) {
    start_host(Mode::USB);
    const auto second = add<MagnetTracker>("MagnetTracker", "NuboControllerID: 1");
    heard.listen(host()->OnNuboControllerUSBLinked, "linked");
    table().set_boards({"Nubo", "Other"});
    table().board(1).set_toy(sim::ToyPose{{2, 1, 0}});
    press_f5();
    EXPECT_EQ(heard.take(), "linked 1");
    EXPECT_EQ(host()->GetController(1)->object().name(), "1: Dalvane (" + ports.path() + "/ttyACM1)");
    EXPECT_TRUE(support::near(second->Position(), {2, 1, 0}));
    EXPECT_FALSE(host()->GetController(2));
    EXPECT_FALSE(host()->LinkControllerBLE_Name("Nubo")) << "a wired host has no Bluetooth to link by";
}

TEST_F(Host, TriesALostWiredBoardEveryThreeSeconds) {
    start_host(Mode::USB);
    settle();
    watch_controller();
    board().unplug();
    const double lost = Clock::real_now();
    run_for(7);
    board().plug();
    press_f5();
    EXPECT_EQ(heard.take(), "closed");
    double opened = 0;
    const auto trying = controller()->Nubo()->OnDeviceConnected.subscribe([&](auto&) { opened = Clock::real_now(); });
    run_for(5);
    EXPECT_NEAR(opened - lost, 9, 0.1);
    EXPECT_EQ(heard.take(), "opened");
    EXPECT_EQ(support::logged(" reconnection successful."), 1);
}

TEST_F(Host, ANewWiredLinkCancelsTheReconnection) {
    start_host(Mode::USB);
    settle();
    watch_controller();
    board().unplug();
    settle();
    board().plug();
    settle();
    controller()->LinkDevice(controller()->Nubo());
    run_for(7);
    EXPECT_EQ(heard.take(), "closed; opened");
}

TEST_F(Host, ComponentsMoveWithAWiredControllerThatIsLinkedElsewhere) {
    start_host(Mode::USB);
    const auto tracker = add<MagnetTracker>("MagnetTracker");
    const auto wired = controller()->Nubo();
    watch_controller();
    controller()->LinkDevice(std::make_shared<DalvaneAPI::Platforms::USB::Device_USB>("Gone", ports.path() + "/none"));
    run_for(7);
    EXPECT_EQ(heard.take(), "closed; closed") << "the former link, and the attempt, which is not repeated";
    EXPECT_EQ(support::logged("Gone failed to connect."), 1);
    EXPECT_FALSE(board().is_linked());

    controller()->LinkDevice(wired);
    board().set_toy(sim::ToyPose{{2, 1, 0}});
    settle();
    EXPECT_TRUE(support::near(tracker->Position(), {2, 1, 0}));
}

TEST_F(Host, RunsActionsFromOtherThreadsOnceAndInOrder) {
    start_host(Mode::BLE);
    constexpr int count = 5000;
    int next = 0;
    std::jthread sender([&] {
        NuboHost::ExecuteOnMainThread.Enqueue(nullptr);
        for (int i = 0; i < count; ++i) NuboHost::ExecuteOnMainThread.Enqueue([&next, i] { EXPECT_EQ(next++, i); });
    });
    while (next < count) step();
}

TEST_F(Host, TheIdleShowBreathesEveryLedInTheColourAskedForOrInRandomOnesOnConnecting) {
    start_host(Mode::BLE);
    // The strongest light of each led over the sixteen seconds of a show.
    const auto watch = [&] {
        std::array<engine::Rgba8, 16> strongest{};
        for (int second = 0; second < 16; ++second) {
            run_for(1);
            for (int led = 0; const engine::Rgba8 light : board().leds()) {
                engine::Rgba8& most = strongest[led++];
                most = {std::max(most.r, light.r), std::max(most.g, light.g), std::max(most.b, light.b), 255};
            }
        }
        return strongest;
    };

    connect();
    std::set<std::tuple<int, int, int>> colours;
    int red = 0, green = 0, blue = 0;
    for (const engine::Rgba8 most : watch()) {
        colours.emplace(most.r, most.g, most.b);
        red = std::max<int>(red, most.r), green = std::max<int>(green, most.g), blue = std::max<int>(blue, most.b);
    }
    EXPECT_GT(colours.size(), 8u) << "the greeting on connecting is in colours of chance";
    EXPECT_TRUE(red > 40 && green > 40 && blue > 40) << red << " " << green << " " << blue;

    const double began = Clock::real_now();
    controller()->IdleLEDAnim(0, 255, 0);
    EXPECT_THAT(Clock::real_now() - began, testing::AllOf(testing::Ge(0.6), testing::Lt(1.5)));
    for (int led = 0; const engine::Rgba8 most : watch()) {
        EXPECT_EQ(most.r + most.b, 0);
        EXPECT_GT(most.g, 40) << led++;
    }
}

}  // namespace
}  // namespace nubo
