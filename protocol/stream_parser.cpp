/*
 * Cuts frames out of delivered bytes with a state machine and hands complete ones to listeners,
 * then to the block's codec. Parse appends a delivery and lets take_next consume it in steps;
 * take_next calls read, which runs the machine until the bytes run out or a frame ends. Progress
 * lives in the Buffer, so a frame cut between deliveries resumes where it stopped. While a long
 * frame is read, find_overtaker first runs the same machine over the same bytes with a second
 * frame, which may replace the long one.
 */
#include "protocol/stream_parser.h"

#include <fmt/core.h>

#include <algorithm>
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
    // Hour 0 gives (0 + 11) % 12 + 1 = 12 and hour 13 gives 24 % 12 + 1 = 1, so midnight and noon
    // both read 12.
    return fmt::format("{:02}.{:02}.{:02}.{:06}", (local.tm_hour + 11) % 12 + 1, local.tm_min, local.tm_sec,
                       now % 1'000'000);
}

bool has_payload(const Frame& frame) { return frame.MaskBitField(Frame::has_data) && frame.BlockSize() != 0; }

// DataIndex must not exceed the announced size, since the subtraction is unsigned; read keeps to
// this by taking at most this many bytes.
std::size_t missing_payload(const Frame& frame) {
    return std::size_t{frame.Repetition()} * frame.BlockSize() - frame.DataIndex();
}

/// From the sync byte to the CRC, once the record size and the repetition are known.
std::size_t announced_length(const Frame& frame) {
    // The 4 are the sync byte, bit field, block id and sub id. With a count and a CRC only, 12
    // records of 20 bytes make 4 + 2 + 240 + 2 = 248, a short frame; 13 make 268, a long one.
    std::size_t length = 4;
    if (has_payload(frame)) {
        length += frame.MaskBitField(Frame::has_repetition) ? 2 : 0;
        length += std::size_t{frame.Repetition()} * frame.BlockSize();
    }
    if (frame.MaskBitField(Frame::has_packet_number)) ++length;
    if (frame.MaskBitField(Frame::has_error)) ++length;
    if (frame.MaskBitField(Frame::has_crc)) length += 2;
    return length;
}

}  // namespace

void StreamParser::DispatchToBuffer(ByteView receivedBytes, bool usePrimaryBuffer) {
    Parse(receivedBytes, usePrimaryBuffer ? _primaryBuffer : _secondaryBuffer);
}

void StreamParser::Parse(ByteView receivedBytes, Buffer& buffer) {
    buffer.data.insert(buffer.data.end(), receivedBytes.begin(), receivedBytes.end());
    while (buffer.parseIndex < buffer.data.size()) take_next(buffer);
    // Reached once every byte is taken. If a handler throws out of take_next, data and parseIndex
    // stay, and the next call appends its bytes and goes on after the frame that was handed over.
    buffer.data.clear();
    buffer.parseIndex = 0;
}

void StreamParser::Interprete(const Frame& frame) {
    if (!_device.OnFrameInterpreted.empty()) _device.OnFrameInterpreted(frame, time_stamp());
    if (DataBlocks::DataBlock* codec = _device.find_codec(frame.BlockId())) codec->Parse(frame);
}

// The buffer is left as it must be for the next byte before a codec is called: should a subscriber throw, the frame
// that it was given is over all the same.
void StreamParser::take_next(Buffer& buffer) {
    ByteView unread = ByteView(buffer.data).subspan(buffer.parseIndex);
    Frame& frame = buffer.currentFrame;
    const bool was_long = buffer.isLong;
    if (was_long) {
        // In the payload this limits the step to what the long frame still lacks, and in its
        // trailer to one byte, so the search never runs past the long frame's end.
        unread = unread.first(buffer.parsingState == DATA ? std::min(missing_payload(frame), unread.size()) : 1);
        if (const std::optional<std::size_t> end = find_overtaker(buffer, unread)) {
            buffer.parseIndex += *end;
            buffer.parsingState = WAIT_SYNC;
            buffer.isLong = false;
            frame.Drop();
            Interprete(buffer.overtaker);
            return;
        }
    }

    std::size_t taken = 0;
    const Outcome outcome = read({frame, buffer.parsingState, false}, unread, taken);
    buffer.parseIndex += taken;
    if (outcome == Outcome::became_long) {
        buffer.isLong = true;
        // An earlier long frame that completed may have left a half-read overtaker behind; the new
        // search must not continue it.
        buffer.overtakerState = WAIT_SYNC;
        return;
    }
    if (was_long && buffer.parsingState == WAIT_SYNC) {
        // A short frame that had begun inside a long one that failed goes on by itself.
        buffer.isLong = false;
        // The overtaker has already seen these bytes, so its frame and state take over as they
        // are. A complete long frame stays in place for Interprete instead, and whatever had begun
        // inside it counts as its content.
        if (outcome != Outcome::complete) {
            std::swap(frame, buffer.overtaker);
            buffer.parsingState = std::exchange(buffer.overtakerState, WAIT_SYNC);
        }
    }
    if (outcome == Outcome::complete) {
        Interprete(frame);
    } else if (outcome == Outcome::crc_failed) {
        Tools::Debug("DalvaneAPI.StreamParser", "Parse", "CRC check invalid");
    }
}

std::optional<std::size_t> StreamParser::find_overtaker(Buffer& buffer, ByteView bytes) const {
    const Reader reader{buffer.overtaker, buffer.overtakerState, true};
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t taken = 0;
        const Outcome outcome = read(reader, bytes.subspan(at), taken);
        at += taken;
        if (outcome == Outcome::complete) return at;
    }
    return std::nullopt;
}

StreamParser::Outcome StreamParser::read(Reader reader, ByteView unread, std::size_t& taken) const {
    Frame& frame = reader.frame;
    ParsingState& state = reader.state;
    while (taken < unread.size()) {
        if (state == WAIT_SYNC) {
            const auto sync =
                std::find(unread.begin() + static_cast<std::ptrdiff_t>(taken), unread.end(), Frame::sync_byte);
            taken = static_cast<std::size_t>(sync - unread.begin());
            if (sync == unread.end()) break;
            ++taken;
            state = BITFIELD;
            continue;
        }
        if (state == DATA) {
            const std::size_t missing = missing_payload(frame);
            const ByteView piece = unread.subspan(taken, std::min(missing, unread.size() - taken));
            taken += piece.size();
            frame.Data().insert(frame.Data().end(), piece.begin(), piece.end());
            frame.Content().insert(frame.Content().end(), piece.begin(), piece.end());
            frame.set_DataIndex(frame.Data().size());
            if (piece.size() < missing) break;
            if ((state = after_payload(frame)) == WAIT_SYNC) return Outcome::complete;
            continue;
        }

        const std::uint8_t byte = unread[taken++];
        // The state falls back to WAIT_SYNC before the byte is handled, so a return for a dropped
        // or finished frame leaves the reader ready for the next sync byte; cases that go on set
        // their own state.
        switch (std::exchange(state, WAIT_SYNC)) {
        case BITFIELD:
            frame.Drop();
            frame.set_BitField(byte);
            // Without a CRC nothing could prove that these bytes are a frame and not payload of
            // the long one.
            if (reader.is_overtaker && !frame.MaskBitField(Frame::has_crc)) return Outcome::dropped;
            state = BLOCK_ID;
            break;
        case BLOCK_ID:
            frame.set_BlockId(byte);
            state = SUB_ID;
            break;
        case SUB_ID:
            frame.set_SubId(byte);
            frame.set_BlockSize(_device.GetBlockSize(frame.BlockId(), byte));
            if (frame.BlockSize() == Frame::unknown_size) return Outcome::dropped;
            if (has_payload(frame) && frame.MaskBitField(Frame::has_repetition)) {
                state = REPEAT_1;
                break;
            }
            if (const Outcome outcome = after_size(reader); outcome != Outcome::reading) return outcome;
            break;
        case REPEAT_1:
            frame.Content().push_back(byte);
            frame.set_Repetition(byte);
            state = REPEAT_2;
            break;
        case REPEAT_2:
            frame.Content().push_back(byte);
            // The low byte comes first: 0x2C and then 0x01 give 0x2C | 0x100 = 300 records.
            frame.set_Repetition(static_cast<std::uint16_t>(frame.Repetition() | byte << 8));
            if (const Outcome outcome = after_size(reader); outcome != Outcome::reading) return outcome;
            break;
        case PACKET_NUM:
            frame.set_PacketNumber(byte);
            if ((state = after_packet_number(frame)) == WAIT_SYNC) return Outcome::complete;
            break;
        case ERROR:
            frame.set_Error(byte);
            if ((state = after_error(frame)) == WAIT_SYNC) return Outcome::complete;
            break;
        case CRC_1:
            frame.Crc()[0] = byte;
            state = CRC_2;
            break;
        case CRC_2: frame.Crc()[1] = byte; return frame.CheckCRC() ? Outcome::complete : Outcome::crc_failed;
        case WAIT_SYNC:
        case DATA: break;
        }
    }
    return Outcome::reading;
}

StreamParser::Outcome StreamParser::after_size(Reader reader) const {
    const Frame& frame = reader.frame;
    // Only a count can make a frame long.
    const bool is_long = frame.MaskBitField(Frame::has_repetition) && announced_length(frame) > longest_short_frame;
    if (is_long && reader.is_overtaker) return Outcome::dropped;
    // DATA acts only when a further byte is there, so a count of 0 must skip it, or a frame
    // without trailing fields would wait for bytes that are not its own.
    reader.state = has_payload(frame) && frame.Repetition() > 0 ? DATA : after_payload(frame);
    if (reader.state == WAIT_SYNC) return Outcome::complete;
    return is_long ? Outcome::became_long : Outcome::reading;
}

StreamParser::ParsingState StreamParser::after_payload(const Frame& frame) {
    // The three functions chain past absent fields: with only the CRC flag set, this one runs
    // through both others and gives CRC_1.
    return frame.MaskBitField(Frame::has_packet_number) ? PACKET_NUM : after_packet_number(frame);
}

StreamParser::ParsingState StreamParser::after_packet_number(const Frame& frame) {
    return frame.MaskBitField(Frame::has_error) ? ERROR : after_error(frame);
}

StreamParser::ParsingState StreamParser::after_error(const Frame& frame) {
    return frame.MaskBitField(Frame::has_crc) ? CRC_1 : WAIT_SYNC;
}

}  // namespace DalvaneAPI
