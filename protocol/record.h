#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "protocol/bytes.h"

namespace DalvaneAPI {

static_assert(std::endian::native == std::endian::little, "Fields are copied to and from the wire as they are.");

/// Reads the little-endian fields of one record by their offset. The record must be whole; see `Records`.
class Record {
public:
    explicit Record(ByteView bytes) : bytes_(bytes) {}

    template <class T>
    T get(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    std::uint8_t u8(std::size_t offset) const { return bytes_[offset]; }
    std::uint16_t u16(std::size_t offset) const { return get<std::uint16_t>(offset); }
    std::uint32_t u32(std::size_t offset) const { return get<std::uint32_t>(offset); }
    std::uint64_t u64(std::size_t offset) const { return get<std::uint64_t>(offset); }
    float f32(std::size_t offset) const { return get<float>(offset); }
    Float3 float3(std::size_t offset) const { return get<Float3>(offset); }
    bool flag(std::size_t offset) const { return u8(offset) != 0; }
    ByteView view(std::size_t offset, std::size_t size) const { return bytes_.subspan(offset, size); }

    /// A text field of fixed size, up to its first NUL.
    std::string text(std::size_t offset, std::size_t size) const {
        const ByteView field = view(offset, size);
        return {field.begin(), std::find(field.begin(), field.end(), 0)};
    }

private:
    ByteView bytes_;
};

/// The whole records of a payload. Bytes that do not fill a record are out of reach, which is the one length check
/// that all codecs rely on.
class Records {
public:
    struct Iterator {
        const std::uint8_t* at;
        std::size_t record_size;

        Record operator*() const { return Record({at, record_size}); }
        void operator++() { at += record_size; }
        bool operator==(const Iterator&) const = default;
    };

    Records(ByteView payload, std::size_t record_size)
        : Records(payload.data(), record_size, record_size == 0 ? 0 : payload.size() / record_size) {}

    Iterator begin() const { return {data_, record_size_}; }
    Iterator end() const { return {data_ + count_ * record_size_, record_size_}; }

    /// The first record alone, or nothing.
    Records first() const { return {data_, record_size_, std::min<std::size_t>(count_, 1)}; }

    /// The field at `offset` of every record.
    template <class T>
    std::vector<T> column(std::size_t offset) const {
        std::vector<T> values;
        values.reserve(count_);
        for (const Record record : *this) values.push_back(record.get<T>(offset));
        return values;
    }

private:
    Records(const std::uint8_t* data, std::size_t record_size, std::size_t count)
        : data_(data), record_size_(record_size), count_(count) {}

    const std::uint8_t* data_;
    std::size_t record_size_;
    std::size_t count_;
};

/// Lays out integers and byte arrays one after the other, little-endian and without padding.
template <class... Fields>
Bytes pack(const Fields&... fields) {
    Bytes bytes;
    const auto append = [&bytes]<class Field>(const Field& field) {
        if constexpr (std::is_arithmetic_v<Field>) {
            for (const std::uint8_t byte : std::bit_cast<std::array<std::uint8_t, sizeof field>>(field)) {
                bytes.push_back(byte);
            }
        } else {
            bytes.insert(bytes.end(), field.begin(), field.end());
        }
    };
    (append(fields), ...);
    return bytes;
}

}  // namespace DalvaneAPI
