#include <gmock/gmock.h>

#include <thread>

#include "engine/base/clock.h"
#include "engine/device/bluez.h"
#include "tests/app/bluez_stand_in.h"
#include "tests/app/child.h"
#include "tests/support/world_test.h"

namespace {

using support::BluezStandIn;
using support::Child;
using testing::HasSubstr;

/// The app with `--board ble`, on a system bus of the test's own.
class RealBluetooth : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(daemon_.wait_for_output("\n")) << daemon_.output();
        const std::string printed = daemon_.output();
        setenv("DBUS_SYSTEM_BUS_ADDRESS", printed.substr(0, printed.find('\n')).c_str(), 1);
        engine::Clock::start_real();
    }
    void TearDown() override { unsetenv("DBUS_SYSTEM_BUS_ADDRESS"); }

    /// Returns the app's log. `meanwhile` is given that log as it grows.
    static std::string play(const std::string& script, BluezStandIn* bluez,
                            const std::function<void(const std::string&)>& meanwhile = {}) {
        Child app({"nubo-play", "--board", "ble", "a.play"}, script);
        while (app.running()) {
            if (bluez) bluez->serve(engine::Clock::real_now());
            if (meanwhile) meanwhile(app.output());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(app.exit_code(), 0) << app.output();
        return app.output();
    }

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
    BluezStandIn bluez(true);
    bluez.board.set_battery(77);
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
    play(script, &bluez, [&](const std::string& log) {
        if (bluez.connections > 1 || !bluez.board.is_linked() || log.find("Run.errors = 0") == log.npos) return;
        bluez.board.unplug();
        bluez.board.plug();
    });
    EXPECT_EQ(bluez.connections, 2);
}

TEST_F(RealBluetooth, WritesInPiecesThatFitAPacketAndLetsGoWhenAsked) {
    BluezStandIn bluez(true);
    const auto radio = engine::make_bluez_plugin({{"FFF16E80-CF3A-11E1-9AB4-0002A5D5C51B"}});
    radio->androidBluetoothScanForPeripheralsWithServices("5656", false);
    while (bluez.write_sizes.size() < 3 && engine::Clock::real_now() < 60) {
        // Until the board is found and ready, these come to nothing.
        radio->androidBluetoothConnectToPeripheral(bluez.board.identity().address());
        if (bluez.write_sizes.empty()) radio->androidSendBuffer(engine::Bytes(50));
        bluez.serve(engine::Clock::real_now());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bluez.write_sizes.resize(3);
    EXPECT_THAT(bluez.write_sizes, testing::ElementsAre(20, 20, 10));
    EXPECT_EQ(support::logged("Bluetooth"), support::logged("there is no device")) << "a write before it is ready";

    radio->androidBluetoothDisconnectPeripheral(bluez.board.identity().address());
    while (bluez.board.is_linked() && engine::Clock::real_now() < 60) {
        bluez.serve(engine::Clock::real_now());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(bluez.board.is_linked()) << "the board is let go when asked";
}

TEST_F(RealBluetooth, SaysWhenThereIsNoBluez) {
    EXPECT_THAT(play("until PopupManager.active_type == SCAN_FAILURE 60", nullptr), HasSubstr("BlueZ is not running"));
}

TEST_F(RealBluetooth, SaysWhenThereIsNoAdapter) {
    BluezStandIn bluez(false);
    EXPECT_THAT(play("until PopupManager.active_type == SCAN_FAILURE 60", &bluez), HasSubstr("no Bluetooth adapter"));
}

}  // namespace
