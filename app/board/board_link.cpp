#include "app/board/board_link.h"

#include "engine/base/files.h"
#include "sdk/host/nubo_host.h"
#include "simulator/board/tabletop.h"

namespace app {
namespace {

using nubo::NuboHost;

/// Holds the ports of this process's own board, and keeps each frame waiting for the bytes that are on their way.
struct OwnPorts : engine::System {
    engine::TemporaryFolder folder;

    void poll() override { NuboHost::wait_for_serial_deliveries(); }
};

/// A board outside this process keeps real time, so a script must too.
struct OutsideBoard : engine::System {
    engine::RealTimeHold hold;
};

}  // namespace

void attach_board(const Options& options) {
    engine::World& world = engine::world();
    const bool wired = options.board == BoardKind::usb;
    NuboHost::link_options = {.mode = wired ? NuboHost::ConnectionMode::USB : NuboHost::ConnectionMode::BLE};

    if (options.board == BoardKind::sim) {
        world.system<sim::Tabletop>().offer_bluetooth();
    } else if (wired && options.scripted() && options.devices.empty()) {
        auto& table = world.system<sim::Tabletop>();
        NuboHost::link_options.device_folder = world.system<OwnPorts>().folder.path();
        table.offer_serial_ports(NuboHost::link_options.device_folder);
    } else {
        if (!options.devices.empty()) NuboHost::link_options.device_folder = options.devices;
        world.system<OutsideBoard>();
    }
}

}  // namespace app
