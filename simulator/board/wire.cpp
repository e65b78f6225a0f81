/*
 * Packs the board's messages into frames and cuts the host's byte stream into commands. Outgoing
 * fields gather in a Message, whose frame method adds the header and CRC. Incoming bytes gather in
 * a Decoder, which calls read_frame at each position until a frame is incomplete. The commands it
 * returns are views into its buffer, not copies, and this governs when that buffer may change.
 */
#include "simulator/board/wire.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sim::wire {
namespace {

constexpr std::uint8_t sync = 0xB3;
constexpr std::uint8_t with_error = 0x01, with_data = 0x02, with_crc = 0x04, with_packet_number = 0x08,
                       with_count = 0x40;

// A CRC-16 with polynomial 0x1021, a start value of 0 and the highest bit of each byte first.
std::uint16_t crc_of(engine::ByteView bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool carry = ((crc >> 15) ^ (byte >> bit)) & 1;
            crc = static_cast<std::uint16_t>((crc << 1) ^ (carry ? 0x1021 : 0));
        }
    }
    return crc;
}

/// The size of a command's record; 0 for what is not a command.
std::size_t command_size(Id id) {
    using enum Id;
    // These sizes also cut a list into records and locate the CRC, so a wrong one makes good
    // frames fail their check.
    switch (id) {
    case choose_key:
    case power:
    case led_stop:
    case choose_diagnostic:
    case orientation_threshold: return 1;
    case subscribe:
    case unsubscribe:
    case request:
    case tag_mode: return 2;
    case led_play: return 4;
    case subscribe_at_rate:
    case led_play_wide: return 6;
    case led_show: return 11;
    case led_store: return 12;
    case led_store_wide: return 13;
    case choose_tag: return 16;
    case key: return 33;
    case name: return 40;
    case firmware_block: return 54;
    default: return 0;
    }
}

/// Reads the frame that `bytes` should begin with. Gives how many bytes to pass over, or 0 when more are needed.
std::size_t read_frame(engine::ByteView bytes, std::vector<Command>& commands) {
    if (bytes[0] != sync) return 1;
    if (bytes.size() < 4) return 0;
    const std::uint8_t flags = bytes[1];
    const Id id = id_of(bytes[2], bytes[3]);
    const std::size_t size = command_size(id);
    // Passes over the sync byte alone, not a supposed frame, because a real one may begin at the
    // very next byte.
    if (size == 0 || !(flags & with_data)) return 1;

    const std::size_t header = flags & with_count ? 6 : 4;
    if (bytes.size() < header) return 0;
    const std::size_t count = flags & with_count ? bytes[4] + 256u * bytes[5] : 1;
    // An error code follows the records of a frame that says it has one, as the board's own frames do; a host frame
    // that claims one without sending it reads one byte short and fails its check.
    const std::size_t trailer = (flags & with_packet_number ? 1 : 0) + (flags & with_error ? 1 : 0);
    // For one led_play record with data and CRC flags, this is 4 + 4 = 8 and the whole length is
    // 10. The CRC sits in bytes 8 and 9, low byte first, and covers bytes 1 to 7.
    const std::size_t checked = header + count * size + trailer;
    const std::size_t length = checked + (flags & with_crc ? 2 : 0);
    if (bytes.size() < length) return 0;
    if (flags & with_crc && crc_of(bytes.subspan(1, checked - 1)) != bytes[checked] + 256 * bytes[checked + 1])
        return 1;

    // Reached only once the whole frame is there and any CRC has matched, so a frame yields all
    // its records or none.
    for (std::size_t i = 0; i < count; ++i) commands.emplace_back(id, bytes.subspan(header + i * size, size));
    return length;
}

}  // namespace

Message& Message::integer(std::uint64_t value, int size) {
    // Low byte first: a u16 of 0x0105 becomes 05 01.
    for (int i = 0; i < size; ++i) payload.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    return *this;
}

Message& Message::i16(float value) {
    // Clamped before the conversion, as a larger value would lose its high bits. A negative one
    // keeps its two's complement form: -2 becomes FE FF.
    return u16(static_cast<std::uint64_t>(std::lround(engine::clamp(value, -32768, 32767))));
}

Message& Message::vector(engine::Vec3 v) {
    for (const float axis : {v.x, v.y, v.z}) u32(std::bit_cast<std::uint32_t>(axis));
    return *this;
}

Message& Message::field(engine::ByteView bytes, std::size_t size) {
    // The end is fixed before the insertion, so the resize cuts or pads only this field and leaves
    // earlier ones alone.
    const std::size_t end = payload.size() + size;
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    payload.resize(end);
    return *this;
}

Message& Message::next_record() {
    records = records.value_or(0) + 1;
    return *this;
}

engine::Bytes Message::frame() const {
    const auto number = static_cast<std::uint16_t>(id);
    Message whole{id};
    // The id goes high byte first, unlike the count and the CRC.
    whole.u8(sync).u8(with_data | with_crc | (records ? with_count : 0)).u8(number >> 8).u8(number);
    if (records) whole.u16(*records);
    whole.field(payload, payload.size());
    whole.u16(crc_of(engine::ByteView(whole.payload).subspan(1)));
    return std::move(whole.payload);
}

engine::ByteView Command::bytes(std::size_t count) {
    const engine::ByteView taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
}

std::uint64_t Command::integer(std::size_t size) {
    std::uint64_t value = 0;
    // Bytes past the end add nothing: a u16 read with only 05 left gives 5.
    for (int shift = 0; const std::uint64_t byte : bytes(size)) value |= byte << 8 * shift++;
    return value;
}

std::vector<Command> Decoder::feed(engine::ByteView bytes) {
    // What the last call consumed is dropped only now, because the commands it returned still
    // pointed into it. An unfinished frame stays at the front, ready for the new bytes.
    stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(consumed_));
    stream_.insert(stream_.end(), bytes.begin(), bytes.end());
    std::vector<Command> commands;
    for (consumed_ = 0; consumed_ < stream_.size();) {
        const std::size_t length = read_frame(engine::ByteView(stream_).subspan(consumed_), commands);
        if (length == 0) break;
        consumed_ += length;
    }
    return commands;
}

}  // namespace sim::wire
