#include "app/board/board_link.h"

#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "engine/device/bluez.h"
#include "protocol/ble/device_ble.h"
#include "sdk/host/nubo_host.h"
#include "simulator/board/tabletop.h"

namespace app {
namespace {

using DalvaneAPI::Platforms::BLE::Device_BLE;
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

/// Takes the radio away with the world, which lets go of the board.
struct SystemRadio : engine::System {
    ~SystemRadio() override {
        engine::BluetoothPlugin::getInstance()->androidBluetoothDeInitialize();
        engine::BluetoothPlugin::install(nullptr);
    }
};

void use_system_radio(const Options& options) {
    const engine::Value config = options.config.empty() ? engine::Value() : engine::read_yaml(options.config);
    engine::world().system<SystemRadio>();
    engine::BluetoothPlugin::install(engine::make_bluez_plugin(
        {{std::string(Device_BLE::_characteristicUUID1), std::string(Device_BLE::_characteristicUUID2)},
         config["ble_write_characteristic"].as_text()}));
}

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
        if (!wired) use_system_radio(options);
        world.system<OutsideBoard>();
    }
}

}  // namespace app
