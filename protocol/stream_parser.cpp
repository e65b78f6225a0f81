#include "protocol/stream_parser.h"

#include <fmt/core.h>

#include <chrono>
#include <ctime>

#include "protocol/device.h"
#include "protocol/tools.h"

namespace DalvaneAPI {
namespace {

using enum StreamParser::ParsingState;

/// The local time as "hh.mm.ss.ffffff", on the 12-hour clock.
std::string time_stamp() {
    using std::chrono::microseconds;
    const auto now = duration_cast<microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = now / 1'000'000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}.{:02}.{:02}.{:06}", (local.tm_hour + 11) % 12 + 1, local.tm_min, local.tm_sec,
                       now % 1'000'000);
}

}  // namespace

void StreamParser::DispatchToBuffer(ByteView receivedBytes, bool usePrimaryBuffer) {
    Parse(receivedBytes, usePrimaryBuffer ? _primaryBuffer : _secondaryBuffer);
}

void StreamParser::Parse(ByteView receivedBytes, Buffer& buffer) {
    buffer.data.insert(buffer.data.end(), receivedBytes.begin(), receivedBytes.end());
    while (buffer.parseIndex < buffer.data.size()) buffer.parsingState = take_next(buffer);
    buffer.data.clear();
    buffer.parseIndex = 0;
}

void StreamParser::Interprete(const Frame& frame) {
    if (!_device.OnFrameInterpreted.empty()) _device.OnFrameInterpreted(frame, time_stamp());
    if (DataBlocks::DataBlock* codec = _device.find_codec(frame.BlockId())) codec->Parse(frame);
}

StreamParser::ParsingState StreamParser::take_next(Buffer& buffer) {
    if (buffer.parsingState == DATA) return take_payload(buffer);

    Frame& frame = buffer.currentFrame;
    const std::uint8_t byte = buffer.data[buffer.parseIndex++];
    // Should a subscriber throw, the frame that it was given is over all the same.
    switch (std::exchange(buffer.parsingState, WAIT_SYNC)) {
    case WAIT_SYNC: return byte == Frame::sync_byte ? BITFIELD : WAIT_SYNC;
    case BITFIELD:
        frame.Drop();
        frame.set_BitField(byte);
        return BLOCK_ID;
    case BLOCK_ID: frame.set_BlockId(byte); return SUB_ID;
    case SUB_ID: return take_sub_id(frame, byte);
    case REPEAT_1:
        frame.Content().push_back(byte);
        frame.set_Repetition(byte);
        return REPEAT_2;
    case REPEAT_2:
        frame.Content().push_back(byte);
        frame.set_Repetition(static_cast<std::uint16_t>(frame.Repetition() | byte << 8));
        return frame.Repetition() > 0 ? DATA : after_payload(frame);
    case PACKET_NUM: frame.set_PacketNumber(byte); return after_packet_number(frame);
    case ERROR: frame.set_Error(byte); return after_error(frame);
    case CRC_1: frame.Crc()[0] = byte; return CRC_2;
    case CRC_2:
        frame.Crc()[1] = byte;
        if (frame.CheckCRC()) {
            Interprete(frame);
        } else {
            Tools::Debug("DalvaneAPI.StreamParser", "Parse", "CRC check invalid");
        }
        break;
    case DATA: break;
    }
    return WAIT_SYNC;
}

StreamParser::ParsingState StreamParser::take_sub_id(Frame& frame, std::uint8_t byte) {
    frame.set_SubId(byte);
    frame.set_BlockSize(_device.GetBlockSize(frame.BlockId(), byte));
    if (frame.BlockSize() == Frame::unknown_size) return WAIT_SYNC;
    if (!frame.MaskBitField(Frame::has_data) || frame.BlockSize() == 0) return after_payload(frame);
    return frame.MaskBitField(Frame::has_repetition) ? REPEAT_1 : DATA;
}

StreamParser::ParsingState StreamParser::take_payload(Buffer& buffer) {
    Frame& frame = buffer.currentFrame;
    const std::size_t missing = std::size_t{frame.Repetition()} * frame.BlockSize() - frame.DataIndex();
    const ByteView unread = ByteView(buffer.data).subspan(buffer.parseIndex);
    const ByteView piece = unread.first(std::min(missing, unread.size()));

    buffer.parseIndex += piece.size();
    frame.Data().insert(frame.Data().end(), piece.begin(), piece.end());
    frame.Content().insert(frame.Content().end(), piece.begin(), piece.end());
    frame.set_DataIndex(frame.Data().size());
    if (piece.size() < missing) return DATA;

    buffer.parsingState = WAIT_SYNC;
    return after_payload(frame);
}

StreamParser::ParsingState StreamParser::after_payload(const Frame& frame) {
    return frame.MaskBitField(Frame::has_packet_number) ? PACKET_NUM : after_packet_number(frame);
}

StreamParser::ParsingState StreamParser::after_packet_number(const Frame& frame) {
    return frame.MaskBitField(Frame::has_error) ? ERROR : after_error(frame);
}

StreamParser::ParsingState StreamParser::after_error(const Frame& frame) {
    if (frame.MaskBitField(Frame::has_crc)) return CRC_1;
    Interprete(frame);
    return WAIT_SYNC;
}

}  // namespace DalvaneAPI
