#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "protocol/blocks/firmware_block.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// A way of answering the board's requests while its firmware is replaced.
///
/// The operations are for the main thread. The events come on whichever thread has the news, never under a lock.
class Upgrader : protected engine::Subscriber {
public:
    enum class UpgradeProcessStatus { IDLE, STARTED, RUNNING, ABORTED, SUSPENDED, DONE };
    enum class UpgradeProcessError {
        NO_ERROR,
        DEVICE_NOT_CONNECTED,
        SERVER_CONNECTION_FAILED,
        SERVER_ERROR,
        SOCKET_EXCEPTION,
        DESERIALIZATION_ERROR,
        INVALID_BINARY_PATH,
        BINARY_FILE_NOT_FOUND,
    };

    engine::Event<> OnUpgradeSuccessful;
    /// State id, last acknowledged block and status of each acknowledgement that is not ignored.
    engine::Event<std::uint8_t, std::uint16_t, std::uint8_t> OnUpgradeACK;
    engine::Event<UpgradeProcessError> OnUpgradeFailed;

    virtual ~Upgrader() = default;

    /// Does nothing while an upgrade is under way.
    virtual UpgradeProcessError Start() = 0;
    /// False when none is under way. The board is not told.
    virtual bool Abort() = 0;
    /// While suspended, the board's acknowledgements are ignored.
    virtual UpgradeProcessError Suspend();
    virtual UpgradeProcessError Resume() = 0;

    UpgradeProcessStatus ProcessStatus() const { return status_; }
    void set_ProcessStatus(UpgradeProcessStatus status) { status_ = status; }
    /// Of the answer that is being sent, in whole hundredths. A local upgrade ends a little above 1.
    float UpgradeProgress() const;

    /// The file that holds the recorded blocks for a board that runs from this slot.
    static std::string slot_file_name(int slot);

protected:
    using Firmware = DataBlocks::FirmwareDataBlock;

    explicit Upgrader(std::shared_ptr<Device> device) : _device(std::move(device)) {}

    /// Sends the block that is due, with the lock held. It returns the failure, for the caller to `report` once it
    /// has let the lock go.
    virtual UpgradeProcessError ForwardBlockToDevice() = 0;

    void report(UpgradeProcessError result);
    void send(const Firmware::UpgradeBlock& block);
    bool under_way() const;
    bool ignores_acknowledgements() const;

    const std::shared_ptr<Device> _device;
    mutable std::mutex mutex_;  ///< Makes the status, the place in the dialogue and the sending of a block one change.
    std::atomic<UpgradeProcessStatus> status_ = UpgradeProcessStatus::IDLE;
    int _upgradeCurrentBlock = 0;
    int _upgradeTotalBlocks = 0;
};

}  // namespace DalvaneAPI::FirmwareUpgrade
