#pragma once

#include "protocol/firmware/upgrader.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

/// Upgrades the board's firmware, and reboots it afterwards. It tells of everything on the `DebugConsole`. It stays
/// with the board, and the mode, of its first connection; before that its operations do nothing.
///
///     FirmwareUpgrader: {Mode: REMOTE, relay_address: 127.0.0.1, relay_port: 4880}
class FirmwareUpgrader : public NuboComponent {
public:
    using Upgrader = DalvaneAPI::FirmwareUpgrade::Upgrader;

    enum class UpgradeMode {
        REMOTE,  ///< Through a relay server.
        LOCAL,   ///< From the slot files in content/FirmwareBinaries.
    };

    UpgradeMode Mode = UpgradeMode::REMOTE;
    std::string relay_address = "127.0.0.1";
    int relay_port = 80;

    static void describe(engine::Describe<FirmwareUpgrader>& type);

    Upgrader::UpgradeProcessStatus ProcessStatus() const;
    float Progress() const;

    /// Whether an upgrade is under way afterwards.
    bool LaunchUpgrade();
    void AbortUpgrade();
    void SuspendUpgrade();
    void ResumeUpgrade();

    /// False when the app does not carry that slot's file. Throws when it cannot be written to the data folder.
    bool CopyFirmwareBinaryToPersistentDataPath(std::uint8_t slot);

private:
    void Initialize() override;
    /// A running upgrade is left alone.
    void Shutdown() override {}

    void HandleUpgradeDone();
    static void HandleUpgradeFailure(Upgrader::UpgradeProcessError error);
    static void HandleUpgradeACK(std::uint8_t state_id, std::uint16_t last_ack_block, std::uint8_t status);

    static constexpr std::string_view _firmwareBinariesFolder = "FirmwareBinaries";
    static constexpr std::string_view _targetFirmwareVersionFolder = "5.1.2.0";

    static std::string binaries_under(const std::string& folder);

    std::unique_ptr<Upgrader> _upgrader;
};

}  // namespace nubo
