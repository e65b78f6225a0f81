#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/bytes.h"
#include "engine/base/color.h"
#include "engine/base/math.h"

namespace zun {

/// A growing buffer of little-endian values, or a window onto a part of somebody else's bytes. A window that has to
/// grow becomes a buffer of its own.
class Buffer {
public:
    std::shared_ptr<engine::Bytes> data;  ///< Null only in a window onto nothing.
    int capacity = 0;                     ///< The bytes it may use, from `base_index` on.
    int w_index = 0;                      ///< Where it writes next, from `base_index`.
    int r_index = 0;                      ///< Where it reads next, from `base_index`.
    int base_index = 0;                   ///< The position of its first byte in `data`.

    static Buffer New(int sz) { return Buffer(sz); }
    explicit Buffer(int sz);
    explicit Buffer(std::shared_ptr<engine::Bytes> b, int size = -1, int baseinx = 0);

    /// Makes it a window of `size` bytes (negative: all of `b`) to be written from its start. The read position stays.
    void Set(std::shared_ptr<engine::Bytes> b, int size = -1, int baseinx = 0);

    /// Positions in `data`.
    int w_head() const { return base_index + w_index; }
    int r_head() const { return base_index + r_index; }

    /// Raises the capacity to `total`, keeping the contents.
    void Allocate(int total);
    /// Doubles the capacity until `new_tot` more bytes fit. False when they already did.
    bool check(int new_tot);

    void w(std::uint8_t i);
    void wpad(int n_bytes, std::uint8_t v);
    void w(std::int16_t i);
    void wu(std::uint16_t i);
    void w(std::int32_t i);
    void w_int(std::int32_t i) { w(i); }
    void wu(std::uint32_t i);
    /// A pointer-sized integer: always 8 bytes.
    void w(std::int64_t i);
    void w(float f);
    void w(engine::Vec2 v);
    void w(engine::Vec3 v);
    void w(engine::Vec4 v);
    void w(engine::Color c);
    /// Alpha first.
    void w(engine::Rgba8 c);
    /// Row by row.
    void w(const engine::Mat4& m);

    /// `tot` bytes (negative: all) of `s`. The header is the padded size and the length; with one, zeros pad the
    /// bytes to a multiple of 4.
    void w(engine::ByteView s, int tot, int source_index, bool header);
    /// The low byte of each UTF-16 unit and a 0, written as a block.
    void w(std::string_view s, bool header);

    /// Copies a record to `to_pos_in_bytes` (negative: the write position), after appending its size when `header`.
    /// It does not grow for the record: std::out_of_range outside the array. Returns the former write position.
    template <class Record>
        requires std::is_trivially_copyable_v<Record>
    int wobj(const Record& msg, int to_pos_in_bytes = -1, bool header = false) {
        return write_record({reinterpret_cast<const std::uint8_t*>(&msg), sizeof msg}, to_pos_in_bytes, header);
    }

    /// The record at `from_pos_in_bytes` of the whole array (negative: at `w_head`); no position moves.
    template <class Record>
        requires std::is_trivially_copyable_v<Record>
    Record r(Record structureObj, int from_pos_in_bytes = -1) const {
        const int position = from_pos_in_bytes < 0 ? w_head() : from_pos_in_bytes;
        std::memcpy(&structureObj, bytes_at(position, sizeof(Record)).data(), sizeof(Record));
        return structureObj;
    }

    /// A value that does not lie wholly within the capacity reads as 0, and the position stays.
    std::uint8_t r_byte();
    std::int32_t r_int();
    std::uint32_t r_uint();
    float r_float();

    /// Stores what has been written. Throws when the file cannot be.
    void Save(const std::string& path) const;

private:
    std::span<std::uint8_t> bytes_at(std::int64_t position, std::int64_t count) const;
    void append(engine::ByteView bytes);
    int write_record(engine::ByteView record, int position, bool header);
    template <class Integer>
    void write_integer(Integer value);
    template <class Integer>
    Integer read_integer();
};

}  // namespace zun
