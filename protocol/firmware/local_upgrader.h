#pragma once

#include "protocol/firmware/upgrader.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// Answers the board by replaying the slot file that a `RemoteUpgrader` has recorded.
class LocalUpgrader : public Upgrader {
public:
    LocalUpgrader(std::shared_ptr<Device> device, const std::string& binaryPath);
    ~LocalUpgrader() override { end_subscriptions(); }

    /// The folder of the slot files. One that does not exist is not kept.
    std::optional<std::string> BinaryPath() const;
    void set_BinaryPath(const std::string& path);

    UpgradeProcessError Start() override;
    bool Abort() override;
    UpgradeProcessError Resume() override;

private:
    UpgradeProcessError ForwardBlockToDevice() override;
    UpgradeProcessError open_session(ByteView session_data);
    UpgradeProcessError go_on_after(std::uint16_t last_ack);
    void HandleBlockHandshake(std::uint8_t state_id, std::uint16_t block_index, std::uint16_t total_blocks,
                              std::uint8_t effective_size, ByteView block_data);
    void HandleUpgradeProcessACK(std::uint8_t state_id, std::uint16_t last_ack, std::uint8_t status);

    std::size_t _currentBlockIndex = 0;  ///< The next one to send.
    std::vector<Firmware::UpgradeBlock> _upgradeBlocks;
    std::optional<std::string> _binaryPath;
};

}  // namespace DalvaneAPI::FirmwareUpgrade
