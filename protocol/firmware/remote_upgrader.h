#pragma once

#include "protocol/firmware/network_client.h"
#include "protocol/firmware/upgrader.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// Lets a relay server answer the board. It passes each request on, and sends each answer block by block, again
/// after three seconds when the board does not acknowledge one of the image.
class RemoteUpgrader : public Upgrader {
public:
    /// Records the blocks, and on success writes them as the slot file that a `LocalUpgrader` replays.
    std::atomic<bool> Serialize = false;

    RemoteUpgrader(std::shared_ptr<Device> device, std::string ip, int port);
    ~RemoteUpgrader() override;

    /// The folder of the recording; "." when it does not exist.
    void set_SerializationPath(const std::string& path);

    /// Blocks for the second that the server is given to accept the connection.
    UpgradeProcessError Start() override;
    bool Abort() override;
    /// Sends nothing itself: the block that is due goes out again when its time is up.
    UpgradeProcessError Resume() override;

private:
    /// Where one upgrade has got to.
    struct Dialogue {
        std::uint8_t _activeSlot = 0;
        Bytes _dataFromDevice;    ///< The request that is being collected.
        int _blockNextIndex = 0;  ///< Its next block.
        bool awaits_answer = false;
        std::optional<Packet> _appToDevicePacket;  ///< The answer that is being forwarded.
        int first_unrecorded = 0;                  ///< Of that answer's blocks.
        std::vector<Firmware::UpgradeBlock> _blocksToSerialize;
    };

    UpgradeProcessError ForwardBlockToDevice() override;
    /// With the lock held.
    void stop_forwarding(UpgradeProcessStatus status);
    void finish_upgrade();
    void resend_block();
    void handle_server_closed();

    void PacketHandler(const Packet& p);
    void SocketErrorHandler();
    void HandleUpgradeProcessACK(std::uint8_t state_id, std::uint16_t last_ack_block, std::uint8_t status);
    void ForwardBlocksToServer(std::uint8_t state_id, std::uint16_t block_index, std::uint16_t total_blocks,
                               std::uint8_t effective_size, ByteView block_data);

    static constexpr double _blockTxTimeout = 3;  ///< Seconds.

    std::string _serializationPath = ".";
    Dialogue dialogue_;
    NetworkClient _networkClient;
    PeriodicTimer _blockTxTimer{_blockTxTimeout, [this] { resend_block(); }};
};

}  // namespace DalvaneAPI::FirmwareUpgrade
