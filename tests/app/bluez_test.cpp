#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <thread>

#include "engine/base/clock.h"
#include "engine/device/bluez.h"
#include "engine/scene/describe.h"
#include "engine/scene/world.h"
#include "tests/app/bluez_stand_in.h"
#include "tests/app/child.h"
#include "tests/support/world_test.h"

namespace {

using support::BluezStandIn;
using support::Child;
using testing::HasSubstr;

/// Keeps what the radio answers, as the object that the answers are posted to.
struct Answers : engine::Component {
    std::vector<std::string> heard;

    static void describe(engine::Describe<Answers>& type) {
        type.method("OnBluetoothMessage", [](Answers& self, std::string answer) { self.heard.push_back(answer); });
    }
};
ENGINE_TYPE(Answers);

/// The app with `--board ble`, on a system bus of the test's own.
class RealBluetooth : public testing::Test {
protected:
    void SetUp() override {
        // The daemon prints its address once it listens, so a full line means that the bus can be
        // used.
        ASSERT_TRUE(daemon_.wait_for_output("\n")) << daemon_.output();
        const std::string printed = daemon_.output();
        // Only the first line is the address. Child processes inherit the variable, which leads
        // the app to the same bus.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", printed.substr(0, printed.find('\n')).c_str(), 1);
        engine::Clock::start_real();
        bluez.emplace(true);
    }
    void TearDown() override {
        bluez.reset();
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    /// Returns the app's log. `meanwhile` is given that log as it grows.
    static std::string play(const std::string& script, BluezStandIn* bluez,
                            const std::function<void(const std::string&)>& meanwhile = {}) {
        Child app({"nubo-play", "--board", "ble", "a.play"}, script);
        // The app's calls stay unanswered until `serve` runs, so the pause between rounds is kept
        // short.
        while (app.running()) {
            if (bluez) bluez->serve(engine::Clock::real_now());
            if (meanwhile) meanwhile(app.output());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(app.exit_code(), 0) << app.output();
        return app.output();
    }

    /// Steps the world and serves BlueZ, if it is there, until `done` holds or a minute has gone by.
    bool serve_until(const std::function<bool()>& done) {
        while (!done()) {
            // Compared with the clock itself and not with the time this call began, so the waits
            // of one test share the minute.
            if (engine::Clock::real_now() > 60) return false;
            world.step();
            if (bluez) bluez->serve(engine::Clock::real_now());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    /// Serves until an answer that begins with `answer` comes after those awaited before.
    bool await(const std::string& answer) {
        // Searched afresh on each call, because an answer that arrives may make the vector grow
        // and invalidate older iterators.
        const auto heard = [&] {
            return std::ranges::find_if(answers->heard.begin() + static_cast<std::ptrdiff_t>(awaited),
                                        answers->heard.end(),
                                        [&](const std::string& heard) { return heard.starts_with(answer); });
        };
        if (!serve_until([&] { return heard() != answers->heard.end(); })) {
            ADD_FAILURE() << "no " << answer << " in " << testing::PrintToString(answers->heard);
            return false;
        }
        // Moves past the match. If "Initialized" and "DiscoveredPeripheral" have come and the
        // second is awaited first, `awaited` becomes 2 and the first can no longer be awaited.
        awaited = static_cast<std::size_t>(heard() - answers->heard.begin()) + 1;
        return true;
    }

    /// Ends the system bus, as a crash of its daemon would, and BlueZ with it.
    void kill_the_bus() {
        daemon_.signal(SIGKILL);
        daemon_.exit_code();
        bluez.reset();
    }

    // Filled in SetUp and not here, because `daemon_` is declared further down and so is started
    // after this member is constructed.
    std::optional<BluezStandIn> bluez;  ///< With an adapter, on the bus once it is set up.
    engine::World world;
    // Created under the receiver's name, by which the radio's answers find it.
    const engine::Ref<Answers> answers = engine::create_object(engine::BluetoothPlugin::receiver)->add<Answers>();
    std::size_t awaited = 0;

private:
    Child daemon_{{"dbus-daemon", "--config-file=a.play", "--nofork", "--print-address"}, R"(
        <busconfig>
          <listen>unix:tmpdir=/tmp</listen>
          <policy context="default">
            <allow own="*"/> <allow send_destination="*"/> <allow receive_sender="*"/>
          </policy>
        </busconfig>)"};
};

TEST_F(RealBluetooth, FindsTheBoardTalksToItAndComesBackAfterALoss) {
    bluez->board.set_battery(77);
    const std::string script = R"(
        until PopupManager.active_type == SCAN_SUCCESS 60
        expect DVConnectionManager.devices == [Nubo]
        tap "Nubo"
        until PopupManager.active_type == PROFILE_REGISTRATION
        until NuboInfo.BatteryLevel == 77
        print Run.errors
        until NuboController.IsConnected == false
        until NuboController.IsConnected == true 60
    )";
    // Pulls the plug once: on the first connection, while linked, and after the script has printed
    // that there were no errors. The next `serve` notices the lost link and signals it. Once the
    // app has reconnected, `connections` is 2 and the callback does nothing more.
    play(script, &*bluez, [&](const std::string& log) {
        if (bluez->connections > 1 || !bluez->board.is_linked() || log.find("Run.errors = 0") == log.npos) return;
        bluez->board.unplug();
        bluez->board.plug();
    });
    EXPECT_EQ(bluez->connections, 2);
}

TEST_F(RealBluetooth, AnswersEachCallAndWritesInPiecesThatFitAPacket) {
    const std::string board = bluez->board.identity().address();
    const auto radio = engine::make_bluez_plugin({{"FFF16E80-CF3A-11E1-9AB4-0002A5D5C51B"}});
    radio->androidBluetoothInitialize(true, false);
    ASSERT_TRUE(await("Initialized"));
    // Among others, the board's service.
    radio->androidBluetoothScanForPeripheralsWithServices("180F|5656|181A", false);
    // The old board that is out of range and the headphones, which offer no board's service, are passed over.
    ASSERT_TRUE(await("DiscoveredPeripheral~" + board + "~Nubo"));
    radio->androidBluetoothScanForPeripheralsWithServices("5656", false);
    radio->androidBluetoothStopScan();
    radio->androidBluetoothStopScan();
    EXPECT_TRUE(serve_until([&] { return !bluez->discovering; }))
        << "a scan that is started again or stopped ends the one before";

    // A board that cannot be reached is tried again when asked again.
    bluez->board.unplug();
    radio->androidBluetoothConnectToPeripheral(board);
    ASSERT_TRUE(serve_until([] { return support::logged("cannot connect") > 0; }));
    bluez->board.plug();
    radio->androidSendBuffer(engine::Bytes(50));  // Before there is a link, this comes to nothing.
    radio->androidBluetoothConnectToPeripheral(board);
    ASSERT_TRUE(await("ConnectedPeripheral~" + board));
    ASSERT_TRUE(await("DeviceReady~" + board));
    radio->androidBluetoothConnectToPeripheral(board);
    ASSERT_TRUE(await("DeviceReady~" + board)) << "asked again, the link that is up is ready at once";
    // Neither the refused attempt nor the request made over a live link counts as a connection.
    EXPECT_EQ(bluez->connections, 1);

    radio->androidSendBuffer(engine::Bytes(50));
    ASSERT_TRUE(await("valueForDescriptorWritten~" + board));
    // The 50 bytes leave as 20 + 20 + 10. The list is never cleared, so this also shows that the
    // buffer sent before the link wrote nothing.
    EXPECT_THAT(bluez->write_sizes, testing::ElementsAre(20, 20, 10));

    radio->androidBluetoothDisconnectPeripheral(board);
    ASSERT_TRUE(await("DisconnectedPeripheral~" + board));
    EXPECT_TRUE(serve_until([&] { return !bluez->board.is_linked(); })) << "the board is let go when asked";
    radio->androidBluetoothDeInitialize();
    // Counts over everything heard, including answers that `await` skipped, so a surplus one is
    // noticed.
    const auto count = [&](std::string_view kind) {
        return std::ranges::count_if(answers->heard,
                                     [&](const std::string& answer) { return answer.starts_with(kind); });
    };
    EXPECT_EQ(count("DiscoveredPeripheral"), 2) << "once for each scan: " << testing::PrintToString(answers->heard);
    EXPECT_EQ(count("Error"), 0) << testing::PrintToString(answers->heard);
    EXPECT_EQ(count("DeviceReady"), 2) << "once for each time it was asked";
    EXPECT_EQ(count("valueForDescriptorWritten"), 1) << "for the one write with a link";
    EXPECT_EQ(support::logged("Bluetooth"), 1) << "for the board that was out of reach";
}

TEST_F(RealBluetooth, SaysWhenThereIsNoBluez) {
    // The bus still runs, but nobody owns "org.bluez" on it any more.
    bluez.reset();
    EXPECT_THAT(play("until PopupManager.active_type == SCAN_FAILURE 60", nullptr), HasSubstr("BlueZ is not running"));
}

TEST_F(RealBluetooth, SaysWhenThereIsNoAdapter) {
    bluez.emplace(false);
    EXPECT_THAT(play("until PopupManager.active_type == SCAN_FAILURE 60", &*bluez), HasSubstr("no Bluetooth adapter"));
}

TEST_F(RealBluetooth, ALinkEndsWithBluezOrTheBusAndAScanSaysSoUntilBluezIsBack) {
    const auto radio = engine::make_bluez_plugin({{"FFF16E80-CF3A-11E1-9AB4-0002A5D5C51B"}});
    radio->androidBluetoothScanForPeripheralsWithServices("5656", false);
    ASSERT_TRUE(await("DiscoveredPeripheral~"));
    const std::string board = bluez->board.identity().address();
    radio->androidBluetoothConnectToPeripheral(board);
    ASSERT_TRUE(await("DeviceReady~" + board));

    bluez.reset();
    ASSERT_TRUE(await("DisconnectedPeripheral~" + board));
    radio->androidBluetoothScanForPeripheralsWithServices("5656", false);
    ASSERT_TRUE(await("Error~BlueZ is not running")) << "what was known of it went with it";
    EXPECT_EQ(support::logged("BlueZ is not running"), 1);

    // Named with the answers' own separator.
    bluez.emplace(true, "Nubo~2");
    radio->androidBluetoothScanForPeripheralsWithServices("5656", false);
    const std::string again = bluez->board.identity().address();
    // The "~" in the name arrives as "-", as otherwise the name would split into two fields of the
    // answer.
    ASSERT_TRUE(await("DiscoveredPeripheral~" + again + "~Nubo-2"));
    radio->androidBluetoothConnectToPeripheral(again);
    ASSERT_TRUE(await("DeviceReady~" + again));

    kill_the_bus();
    EXPECT_TRUE(await("DisconnectedPeripheral~" + again)) << "nor does a link outlast the system bus";
    EXPECT_EQ(support::logged("the system bus has gone"), 1);
    // Shutting down has to work even with no bus left to talk to.
    radio->androidBluetoothDeInitialize();
}

}  // namespace
