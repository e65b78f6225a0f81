// Records the slot files of the firmware sample, by upgrading the simulated board through the stand-in relay:
//
//     nubo-record-firmware content/FirmwareBinaries/5.1.2.0

#include <CLI/CLI.hpp>

#include "engine/base/command_line.h"

#include "engine/base/files.h"
#include "protocol/firmware/remote_upgrader.h"
#include "protocol/usb/device_usb.h"
#include "simulator/board/tabletop.h"
#include "simulator/relay/relay.h"

int main(int argc, char** argv) try {
    using DalvaneAPI::FirmwareUpgrade::RemoteUpgrader;
    using enum RemoteUpgrader::UpgradeProcessStatus;
    engine::name_folders_for("nubo");

    std::string folder;
    CLI::App line("Records the slot files of the firmware sample from the simulated board and relay.",
                  "nubo-record-firmware");
    line.add_option("folder", folder, "Where the slot files go, such as content/FirmwareBinaries/5.1.2.0")->required();
    if (const auto answered = engine::parse_command_line(line, argc, argv)) return *answered;
    if (!engine::make_folder(folder)) throw std::runtime_error(fmt::format("Cannot make the folder {}", folder));

    engine::Clock::start_real();
    const engine::TemporaryFolder ports;
    sim::Tabletop table;
    // The ports have to be on offer before the device connects, because it opens one of them by
    // its path in this folder.
    table.offer_serial_ports(ports.path());
    const sim::Relay relay(sim::Relay::made_up_image());
    const auto device = std::make_shared<DalvaneAPI::Platforms::USB::Device_USB>("Board", ports.path() + "/ttyACM0");
    device->Connect();

    RemoteUpgrader upgrader(device, "127.0.0.1", relay.port());
    // Both settings come before the first Start(), so that the slot files of both upgrades go to
    // the folder.
    upgrader.Serialize = true;
    upgrader.set_SerializationPath(folder);
    // Upgrades twice, once from each active slot. The slot has to be set before Start().
    for (const std::uint8_t slot : {0, 1}) {
        table.board().firmware().active_slot = slot;
        // The table is polled on this same thread for as long as the upgrade is STARTED or
        // RUNNING, so the simulated board gets its turn. Any final status but DONE throws, which
        // ends the program with exit code 1.
        upgrader.Start();
        while (upgrader.ProcessStatus() == STARTED || upgrader.ProcessStatus() == RUNNING) table.poll();
        if (upgrader.ProcessStatus() != DONE) throw std::runtime_error("The upgrade failed");
    }
} catch (const std::exception& error) {
    engine::log_error("{}", error.what());
    return 1;
}
