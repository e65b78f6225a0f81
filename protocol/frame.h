#pragma once

#include <optional>

#include "protocol/bytes.h"

namespace DalvaneAPI {

/// One message between host and board:
///
///     B3, bit field, block id, sub id, [repetition u16], [records], [packet number], [error], [CRC u16]
///
/// The wire carries no length: both ends know the record size of each (block id, sub id).
class Frame {
public:
    static constexpr std::uint8_t sync_byte = 0xB3;
    /// The record size of a message that no table lists.
    static constexpr std::uint8_t unknown_size = 255;

    /// The bits of the bit field.
    static constexpr std::uint8_t has_error = 0x01;  ///< Only the board sets it.
    static constexpr std::uint8_t has_data = 0x02;
    static constexpr std::uint8_t has_crc = 0x04;
    static constexpr std::uint8_t has_packet_number = 0x08;
    static constexpr std::uint8_t is_acknowledgement = 0x20;  ///< Firmware blocks only.
    static constexpr std::uint8_t has_repetition = 0x40;

    /// The empty frame, which the parser fills.
    Frame() = default;

    /// A frame to send. Without `data` the data bit is cleared.
    Frame(std::uint8_t bitField, std::uint8_t blockId, std::uint8_t subId, std::optional<Bytes> data,
          std::uint16_t repetition = 1, std::uint8_t packetNumber = 0);

    /// The bytes after the sync byte, in wire order. A transport puts the sync byte in front when it sends them.
    const Bytes& Content() const { return _content; }
    Bytes& Content() { return _content; }

    std::uint8_t BitField() const { return _bitField; }
    std::uint8_t BlockId() const { return _blockId; }
    std::uint8_t SubId() const { return _subId; }
    std::uint16_t Repetition() const { return _repetition; }
    std::uint8_t BlockSize() const { return _blockSize; }
    const Bytes& Data() const { return _data; }
    Bytes& Data() { return _data; }
    std::size_t DataIndex() const { return _dataIndex; }  ///< Payload bytes received so far.
    std::array<std::uint8_t, 2>& Crc() { return _crc; }   ///< As received, low byte first.

    /// These five also append their value to the content.
    void set_BitField(std::uint8_t value) { _content.push_back(_bitField = value); }
    void set_BlockId(std::uint8_t value) { _content.push_back(_blockId = value); }
    void set_SubId(std::uint8_t value) { _content.push_back(_subId = value); }
    void set_PacketNumber(std::uint8_t value) { _content.push_back(_packetNumber = value); }
    void set_Error(std::uint8_t value) { _content.push_back(_error = value); }

    void set_Repetition(std::uint16_t value) { _repetition = value; }
    void set_BlockSize(std::uint8_t value) { _blockSize = value; }
    void set_Data(Bytes value) { _data = std::move(value); }
    void set_DataIndex(std::size_t value) { _dataIndex = value; }

    /// Whether every bit of `mask` is set.
    bool MaskBitField(std::uint8_t mask) const { return (_bitField & mask) == mask; }

    /// Checks the content against the received CRC, which joins the content either way.
    bool CheckCRC();

    /// Empties the frame for the next one, keeping its storage.
    void Drop();

    bool operator==(const Frame&) const = default;

private:
    Bytes _content;
    std::uint8_t _bitField = 0;
    std::uint8_t _blockId = 0;
    std::uint8_t _subId = 0;
    std::uint16_t _repetition = 1;
    std::uint8_t _blockSize = 0;
    Bytes _data;
    std::size_t _dataIndex = 0;
    std::uint8_t _packetNumber = 0;
    std::uint8_t _error = 0;
    std::array<std::uint8_t, 2> _crc{};
};

}  // namespace DalvaneAPI
