#pragma once

#include <initializer_list>
#include <utility>

#include "engine/base/event.h"
#include "protocol/frame.h"
#include "protocol/record.h"

namespace DalvaneAPI {
class Device;
}

namespace DalvaneAPI::DataBlocks {

/// The codec of one function of the board. It knows the record size of each of its messages, decodes received frames
/// into events, and encodes commands.
///
/// Events are raised on the thread that delivers the board's bytes. Commands may come from any thread and never wait:
/// an answer, if there is one, arrives later as an event.
class DataBlock {
public:
    /// Data and CRC.
    static constexpr std::uint8_t _defaultBitField = Frame::has_data | Frame::has_crc;

    DataBlock(const DataBlock&) = delete;
    DataBlock& operator=(const DataBlock&) = delete;
    virtual ~DataBlock() = default;

    /// Decodes one received frame of this block. The frame is not kept.
    virtual void Parse(const Frame&) {}

    /// The size of one record of that message, or `Frame::unknown_size`.
    std::uint8_t GetBlockSize(std::uint8_t subId) const { return _blockSizes[subId]; }

protected:
    /// Pairs of sub id and record size.
    using SizeTable = std::initializer_list<std::pair<std::uint8_t, std::uint8_t>>;

    DataBlock(Device& device, std::uint8_t block_id, SizeTable sizes);

    Records records_of(const Frame& frame) const { return {frame.Data(), GetBlockSize(frame.SubId())}; }

    /// Sends one record, filled up with zeros to the size of its message.
    void send(std::uint8_t sub_id, Bytes fields, std::uint8_t bit_field);

    Device& _device;

private:
    std::uint8_t block_id_;
    std::array<std::uint8_t, 256> _blockSizes;
};

}  // namespace DalvaneAPI::DataBlocks
