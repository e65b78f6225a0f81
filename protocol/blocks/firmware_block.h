#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// The dialogue of a firmware upgrade, which the board leads: it asks for data with handshakes, stage by stage, and
/// acknowledges each block of the answer.
class FirmwareDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 252;
    static constexpr std::size_t block_capacity = 48;  ///< Data bytes in one upgrade block.
    static constexpr std::uint8_t upgrade_bit_field = 22;

    /// The state ids that the host knows.
    struct Stage {
        static constexpr std::uint8_t request = 4;  ///< A handshake of several blocks that asks for the next answer.
        static constexpr std::uint8_t image = 5;
        static constexpr std::uint8_t next = 6;  ///< A handshake that asks for the next answer.
        static constexpr std::uint8_t open = 7;
        static constexpr std::uint8_t session = 8;  ///< The first handshake, with a `StartDalvaneSession`.
        static constexpr std::uint8_t success = 255;
    };

    /// One block as it is sent to the board.
    struct UpgradeBlock {
        std::uint8_t stateId = 0;
        std::uint16_t index = 0;
        std::uint16_t totalBlocks = 0;
        std::uint8_t effectiveSize = 0;
        std::array<std::uint8_t, block_capacity> data{};

        bool operator==(const UpgradeBlock&) const = default;
    };

    /// What the board says of itself when an upgrade opens.
    struct StartDalvaneSession {
        /// Throws `std::out_of_range` unless there are exactly 27 bytes.
        explicit StartDalvaneSession(ByteView data);

        std::uint64_t SerialNumber;
        std::string FirmwareVersion;
        std::string HardwareVersion;
        std::uint16_t UpgradeVersion;
        std::uint8_t ActiveSlot;  ///< The memory slot that the board runs from.
    };

    /// State id, block index, total blocks, effective size, and that many bytes. A block that claims more than
    /// `block_capacity` raises nothing.
    using BlockEvent = engine::Event<std::uint8_t, std::uint16_t, std::uint16_t, std::uint8_t, ByteView>;

    BlockEvent OnBlockACK;
    BlockEvent OnBlockHandshake;
    engine::Event<std::uint8_t, std::uint8_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                  std::uint64_t, std::uint16_t, std::uint64_t>
        OnUpgradeStatus;
    /// State id, last acknowledged block, status.
    engine::Event<std::uint8_t, std::uint16_t, std::uint8_t> OnUpgradeProcessACK;
    engine::Event<bool> OnUpgradeFlashLockState;

    explicit FirmwareDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Sends the first `effective_size` bytes of `block_data` as one block; nothing when they are missing or too many.
    void Upgrade(std::uint8_t stateId, std::uint16_t block_index, std::uint16_t total_blocks,
                 std::uint8_t effective_size, ByteView block_data, std::uint8_t bitField);
    void StartUpgrade();

    /// Writes a slot file: 0 on success, else 1.
    static int SerializeUpgradeBlocks(const std::vector<UpgradeBlock>& blocks, const std::string& filename,
                                      const std::string& path);
    /// Empty when the slot file is missing or damaged.
    static std::optional<std::vector<UpgradeBlock>> DeserializeUpgradeBlocks(const std::string& filename,
                                                                             const std::string& path);
    /// A slot file is "NUBOSLOT", the number of blocks as a u32, and each block as it travels.
    static std::optional<std::vector<UpgradeBlock>> decode_slot_file(ByteView file);

private:
    void raise_block(const Frame& frame, Record record);
};

}  // namespace DalvaneAPI::DataBlocks
