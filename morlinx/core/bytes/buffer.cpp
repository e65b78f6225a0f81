/*
 * Writes and reads binary values in a window of a shared byte array that begins at `base_index`.
 * Writers funnel into append, which grows the array when needed and moves `w_index`; readers go
 * through read_integer, which moves `r_index` on its own. Every access to the array passes the
 * range check in bytes_at. Integers and floats are little-endian on any host.
 */
#include "morlinx/core/bytes/buffer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "morlinx/core/bytes/alignment.h"
#include "morlinx/core/bytes/bits.h"
#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/files/files.h"
#include "morlinx/core/text/utf16.h"

namespace zun {

Buffer::Buffer(int sz) : Buffer(std::make_shared<engine::Bytes>(checked_size(sz))) {}

Buffer::Buffer(std::shared_ptr<engine::Bytes> b, int size, int baseinx) { Set(std::move(b), size, baseinx); }

// A negative size takes the length of the whole array as the capacity. Writing starts again at 0,
// but the read index is left as it was.
void Buffer::Set(std::shared_ptr<engine::Bytes> b, int size, int baseinx) {
    data = std::move(b);
    base_index = baseinx;
    capacity = size >= 0 ? size : data ? static_cast<int>(data->size()) : 0;
    w_index = 0;
}

void Buffer::Allocate(int total) {
    if (capacity >= total) return;
    auto grown = std::make_shared<engine::Bytes>(total);
    if (data) {
        // The window may reach past the end of the array: with 100 bytes, a base of 60 and a
        // capacity of 100, only 40 bytes are there to copy.
        const std::int64_t held = std::min<std::int64_t>(capacity, std::ssize(*data) - base_index);
        std::ranges::copy(bytes_at(base_index, held), grown->begin());
    } else {
        w_index = 0;
    }
    // From here on the buffer has an array of its own, starting at 0. Others that share the old
    // one no longer see what is written.
    data = std::move(grown);
    base_index = 0;
    capacity = total;
}

// Makes room for `new_tot` more bytes by doubling: with a capacity of 16, 14 written and 10 to
// come, 24 are needed and it grows to 32. True means that the array was replaced, so spans taken
// earlier don't show the current data.
bool Buffer::check(int new_tot) {
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    const std::int64_t needed = std::int64_t{w_index} + new_tot;
    if (capacity >= needed) return false;
    if (needed > largest) throw std::length_error("a Buffer holds less than 2 GiB");
    // Starts from at least 1, as doubling 0 would never end. The sum is kept in 64 bits and cut to
    // the largest int below, so it can't overflow.
    std::int64_t total = std::max(capacity, 1);
    while (total < needed) total *= 2;
    Allocate(static_cast<int>(std::min(total, largest)));
    return true;
}

// The position counts from the start of the array, not of the window, and the check is against the
// array's real size, not `capacity`.
std::span<std::uint8_t> Buffer::bytes_at(std::int64_t position, std::int64_t count) const {
    const auto all = data ? std::span(*data) : std::span<std::uint8_t>();
    check_range(position, count, all.size());
    return all.subspan(position, count);
}

void Buffer::append(engine::ByteView bytes) {
    if (bytes.empty()) return;
    const auto keep_alive = data;  // `bytes` may lie in the array that growing replaces.
    const int count = static_cast<int>(bytes.size());
    check(count);
    // The head is taken after check, since growing moves the base to 0. Source and target may
    // overlap, which memmove allows and memcpy doesn't.
    std::memmove(bytes_at(w_head(), count).data(), bytes.data(), bytes.size());
    w_index += count;
}

template <class Integer>
void Buffer::write_integer(Integer value) {
    append(std::bit_cast<std::array<std::uint8_t, sizeof value>>(Bits::little_endian(value)));
}

void Buffer::w(std::uint8_t i) { write_integer(i); }
void Buffer::w(std::int16_t i) { write_integer(i); }
void Buffer::wu(std::uint16_t i) { write_integer(i); }
void Buffer::w(std::int32_t i) { write_integer(i); }
void Buffer::wu(std::uint32_t i) { write_integer(i); }
void Buffer::w(std::int64_t i) { write_integer(i); }
void Buffer::w(float f) { write_integer(std::bit_cast<std::uint32_t>(f)); }

void Buffer::wpad(int n_bytes, std::uint8_t v) {
    for (int i = 0; i < n_bytes; ++i) w(v);
}

void Buffer::w(engine::Vec2 v) {
    for (const float component : {v.x, v.y}) w(component);
}

void Buffer::w(engine::Vec3 v) {
    for (const float component : {v.x, v.y, v.z}) w(component);
}

void Buffer::w(engine::Vec4 v) {
    for (const float component : {v.x, v.y, v.z, v.w}) w(component);
}

void Buffer::w(engine::Color c) { w(engine::Vec4{c.r, c.g, c.b, c.a}); }

// Alpha goes first here, while the float Color above puts it last.
void Buffer::w(engine::Rgba8 c) { append(std::array{c.a, c.r, c.g, c.b}); }

// The matrix holds columns, so it is transposed to write it row by row.
void Buffer::w(const engine::Mat4& m) {
    for (const engine::Vec4 row : transpose(m).columns) w(row);
}

// With a header, 5 bytes become the padded size 8, the length 5, the bytes and three zeros. A
// negative `tot` means the full length of `s`, so it only passes the check with a source_index of
// 0.
void Buffer::w(engine::ByteView s, int tot, int source_index, bool header) {
    const int length = tot < 0 ? static_cast<int>(s.size()) : tot;
    check_range(source_index, length, s.size());
    // Writing the header can already replace the array, and `s` may point into the old one.
    const auto keep_alive = data;
    const int padded = header ? align_size(length, 4) : length;
    if (header) {
        w(padded);
        w(length);
    }
    append(s.subspan(source_index, length));
    wpad(padded - length, 0);
}

// Keeps the low byte of each UTF-16 unit, so é (U+00E9) becomes the single byte E9. The closing
// zero counts towards the length: "abc" is written with a length of 4.
void Buffer::w(std::string_view s, bool header) {
    engine::Bytes low_bytes;
    for (const char16_t unit : to_utf16(s)) low_bytes.push_back(static_cast<std::uint8_t>(unit));
    low_bytes.push_back(0);
    w(low_bytes, -1, 0, header);
}

// A negative position appends after the optional header; any other one overwrites at that place,
// relative to the base. The record itself never grows the array, so its room must exist
// beforehand. The result is the write index from before the header.
int Buffer::write_record(engine::ByteView record, int position, bool header) {
    const int start = w_index;
    const int size = static_cast<int>(record.size());
    if (header) w(size);
    if (position < 0) position = w_index;
    std::ranges::copy(record, bytes_at(std::int64_t{base_index} + position, size).begin());
    // Only a record placed right at the write index moves it on; one written elsewhere leaves it
    // alone.
    if (position == w_index) w_index += size;
    return start;
}

template <class Integer>
Integer Buffer::read_integer() {
    constexpr int size = sizeof(Integer);
    // A read that doesn't fit gives 0 and leaves the index in place, so it looks the same as a
    // stored 0. With a capacity of 10 and an index of 8, a 4-byte read stops here, as 8 > 6. The
    // limit is the capacity, not what has been written.
    if (r_index > capacity - size) return 0;
    Integer value;
    std::memcpy(&value, bytes_at(r_head(), size).data(), size);
    r_index += size;
    return Bits::little_endian(value);
}

std::uint8_t Buffer::r_byte() { return read_integer<std::uint8_t>(); }
std::int32_t Buffer::r_int() { return read_integer<std::int32_t>(); }
std::uint32_t Buffer::r_uint() { return read_integer<std::uint32_t>(); }
float Buffer::r_float() { return std::bit_cast<float>(r_uint()); }

// Saves only what has been written, not the spare capacity behind it.
void Buffer::Save(const std::string& path) const { save_bytes(path, bytes_at(base_index, w_index), false); }

}  // namespace zun
