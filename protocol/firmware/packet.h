#pragma once

#include <functional>
#include <optional>

#include "protocol/blocks/firmware_block.h"

namespace DalvaneAPI::FirmwareUpgrade {

/// It travels as these four fields, little-endian.
struct PacketHeader {
    std::uint8_t mode = 0;
    std::uint8_t stateId = 0;
    std::uint64_t info = 0;
    std::uint64_t totalSize = 0;  ///< Of the data that follows.
};

/// One message between the host and the firmware relay.
class Packet {
public:
    static constexpr std::size_t HeaderSize = 18;
    static constexpr std::size_t UpgradePayloadSize = DataBlocks::FirmwareDataBlock::block_capacity;
    /// The board counts an answer's blocks in 16 bits.
    static constexpr std::uint64_t largest_size = 65535 * UpgradePayloadSize;
    static constexpr std::uint8_t keep_alive_state = 253, server_error_state = 254;

    PacketHeader Header;
    Bytes Data;  ///< As far as it has arrived.
    std::uint16_t CurrentBlockIndex = 0;

    /// A whole message from the host.
    static Packet request(std::uint8_t state_id, Bytes data);

    /// As it travels.
    Bytes Content() const;
    /// Takes what it still lacks, and gives the rest back.
    ByteView AppendData(ByteView dataToAppend);
    bool IsComplete() const { return Data.size() >= Header.totalSize; }

    /// The data, cut into blocks for the board. The last may be short.
    std::uint16_t TotalBlockCount() const;
    /// Empty when the index is past the last block.
    std::optional<DataBlocks::FirmwareDataBlock::UpgradeBlock> current_block() const;
};

/// Puts the relay's messages together from a stream that is cut anywhere.
class PacketReader {
public:
    /// False for a message that announces more than `Packet::largest_size`; the stream is of no use after it.
    [[nodiscard]] bool ParseIncomingData(ByteView readBuffer, const std::function<void(const Packet&)>& on_packet);

private:
    Bytes header_;
    std::optional<Packet> _packet;  ///< From when its header is whole.
};

}  // namespace DalvaneAPI::FirmwareUpgrade
