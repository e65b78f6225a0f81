#pragma once

#include <optional>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

/// The board's end of the wire. It shares no code with the host's, so that a mistake on one side cannot hide behind
/// the same mistake on the other.
namespace sim::wire {

/// A kind of message: its block id in the high byte, and its sub id in the low one.
enum class Id : std::uint16_t {
    description = 0x0101,
    active_area = 0x0105,
    name = 0x0109,
    choose_key = 0x010C,
    key = 0x010D,
    battery = 0x0203,
    power = 0x0207,
    subscribe = 0x0301,
    subscribe_at_rate = 0x0303,
    unsubscribe = 0x0305,
    request = 0x0307,
    button = 0x0401,
    magnet_found = 0x0423,
    led_player = 0x042D,
    led_show = 0x0505,
    led_store = 0x0507,
    led_play = 0x0509,
    led_stop = 0x050B,
    led_store_wide = 0x050D,
    led_play_wide = 0x050F,
    choose_diagnostic = 0x0700,
    diagnostic = 0x0701,
    mac_address = 0x1005,
    tag_mode = 0x1208,
    tag = 0x1209,
    choose_tag = 0x120A,
    tag_attributes = 0x120B,
    sensor_positions = 0x2001,
    field_raw = 0x2003,
    field_calibrated = 0x2005,
    field_compensated = 0x2007,
    earth_field = 0x200F,
    acceleration = 0x2105,
    turn_rate = 0x2205,
    pose = 0x4001,
    disturbance = 0x4101,
    disturbance_map = 0x4103,
    orientation_threshold = 0x4200,
    orientation = 0x4201,
    firmware_block = 0xFC01,
    firmware_progress = 0xFC07,
};

constexpr Id id_of(std::uint8_t block, std::uint8_t sub) { return static_cast<Id>(block << 8 | sub); }

/// A message being put together, field by field.
struct Message {
    Id id;
    engine::Bytes payload;
    std::optional<std::uint16_t> records;  ///< Set for a list; otherwise the payload is one record.

    Message& u8(std::uint64_t value) { return integer(value, 1); }
    Message& u16(std::uint64_t value) { return integer(value, 2); }
    Message& u32(std::uint64_t value) { return integer(value, 4); }
    Message& u64(std::uint64_t value) { return integer(value, 8); }
    /// Rounded, and held within the range of the field.
    Message& i16(float value);
    Message& vector(engine::Vec3 v);
    /// Cut or filled up with zeros to `size`.
    Message& field(engine::ByteView bytes, std::size_t size);
    /// Begins one more record of a list.
    Message& next_record();

    /// With its sync byte and CRC.
    engine::Bytes frame() const;

private:
    Message& integer(std::uint64_t value, int size);
};

/// One record of a frame from the host. Its fields are taken in order, and read as 0 beyond its end.
class Command {
public:
    Command(Id id, engine::ByteView record) : id(id), rest_(record) {}

    const Id id;

    std::uint8_t u8() { return static_cast<std::uint8_t>(integer(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(integer(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(integer(4)); }
    std::uint64_t u64() { return integer(8); }
    engine::ByteView bytes(std::size_t count);

private:
    std::uint64_t integer(std::size_t size);

    engine::ByteView rest_;
};

/// Finds the host's frames in a stream of bytes. What it does not understand it skips.
class Decoder {
public:
    /// The commands that these bytes complete, good until the next call.
    std::vector<Command> feed(engine::ByteView bytes);

private:
    engine::Bytes stream_;
    std::size_t consumed_ = 0;
};

}  // namespace sim::wire
