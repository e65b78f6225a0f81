#pragma once

#include "protocol/device.h"
#include "sdk/host/nubo_host.h"
#include "simulator/board/tabletop.h"
#include "tests/support/world_test.h"

namespace support {

/// A world with a host, and a simulated board at the far end of a real link.
class BoardTest : public WorldTest {
protected:
    using Mode = nubo::NuboHost::ConnectionMode;

    ~BoardTest() override {
        world.reset();
        nubo::NuboHost::link_options = {};
    }

    /// Makes the host. Over USB that links the boards at once.
    void start_host(Mode mode, std::string_view pairing = "OFF") {
        struct WaitForBytes : engine::System {
            void poll() override { nubo::NuboHost::wait_for_serial_deliveries(); }
        };
        nubo::NuboHost::link_options = {mode, ports.path()};
        mode == Mode::USB ? table().offer_serial_ports(ports.path()) : table().offer_bluetooth();
        world->system<WaitForBytes>();
        spawn(fmt::format("HostConfig: {{PseudoPairingMode: '{}'}}", pairing));
    }

    /// Over Bluetooth, scans and links. Then it waits for the connection.
    void connect(const std::string& name = sim::Tabletop::default_board_name) {
        if (host()->Mode() == Mode::BLE) {
            host()->Scan();
            ASSERT_TRUE(run_until([&] { return host()->LinkControllerBLE_Name(name); }));
        }
        ASSERT_TRUE(run_until([&] { return controller()->IsConnected(); }));
        settle();
    }

    /// Long enough for a command to reach the board and its answer to come back.
    void settle() { step(3); }

    /// A started component on an object of its own. `settings` is YAML.
    template <class T>
    engine::Ref<T> add(std::string_view type, std::string_view settings = "") {
        const auto component = spawn(fmt::format("{}: {{{}}}", type, settings))->template get<T>();
        settle();
        return component;
    }

    sim::Tabletop& table() { return world->system<sim::Tabletop>(); }
    sim::Board& board() { return table().board(); }
    static engine::Ref<nubo::NuboHost> host() { return nubo::NuboHost::Instance(); }
    static engine::Ref<nubo::NuboController> controller() { return host()->GetController(0); }

    engine::TemporaryFolder ports;
};

/// Runs each test over both links, with the board connected.
class BothLinks : public BoardTest, public testing::WithParamInterface<nubo::NuboHost::ConnectionMode> {
public:
    static auto links() { return testing::Values(Mode::USB, Mode::BLE); }
    static std::string link_name(const testing::TestParamInfo<Mode>& link) {
        return link.param == Mode::USB ? "Usb" : "Bluetooth";
    }

protected:
    void SetUp() override {
        start_host(GetParam());
        connect();
    }

    void replug() {
        board().unplug();
        settle();
        ASSERT_FALSE(controller()->IsConnected());
        board().plug();
        connect();
    }

    /// Bytes that the simulated board would not send. It must be quiet meanwhile.
    void inject(engine::ByteView bytes) { controller()->Nubo()->OnDataReceived(bytes, false); }
};

}  // namespace support
