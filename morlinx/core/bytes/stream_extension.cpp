/*
 * Moves little-endian integers, flags and length-prefixed blocks of bytes over standard streams.
 * The writers turn a value into bytes and throw std::ios_base::failure when the stream does not
 * take them. The readers draw on the stream's buffer, mostly through read_or_log, which turns a
 * short read or a caught exception into a log entry and a count, from which `err` is set.
 * ReadString and ReadByteArray first read the length that WriteString and WriteByteArray put in
 * front, then collect that many bytes in chunks.
 */
#include "morlinx/core/bytes/stream_extension.h"

#include <fmt/core.h>

#include <array>
#include <istream>
#include <ostream>
#include <system_error>

#include "morlinx/core/bytes/bits.h"
#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/log.h"

namespace zun::StreamExtension {
namespace {

template <class T>
using BytesOf = std::array<std::uint8_t, sizeof(T)>;

void write_bytes(std::ostream& stream, std::span<const std::uint8_t> bytes) {
    if (!stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw std::ios_base::failure("could not write to the stream");
    }
}

template <class T>
void write_integer(std::ostream& stream, T value) {
    // Reordering comes before the cast to bytes, so the stream sees the same layout whatever the
    // byte order of the host.
    write_bytes(stream, std::bit_cast<BytesOf<T>>(Bits::little_endian(value)));
}

/// The number of bytes that came before the stream ended.
std::size_t read_bytes(std::istream& stream, std::span<std::uint8_t> into) {
    if (!stream.rdbuf()) throw std::invalid_argument("the stream has no buffer");
    // sgetn waits for the full count or the end of the stream, and sets neither eofbit nor failbit
    // on `stream`; the returned count is the only sign of a short read.
    return stream.rdbuf()->sgetn(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
}

/// As read_bytes, but anything short of all of them is logged: the stream's own error, or else `complaint`.
std::size_t read_or_log(std::istream& stream, std::span<std::uint8_t> into, std::string_view complaint) {
    try {
        const std::size_t received = read_bytes(stream, into);
        if (received < into.size()) Log::Err(complaint);
        return received;
    } catch (const std::invalid_argument& error) {
        // Raised by read_bytes for a stream without a buffer.
        Log::Err(fmt::format("Missing argument: {}", error.what()));
    } catch (const std::system_error& error) {
        // std::ios_base::failure derives from std::system_error, so it ends up here too.
        Log::Err(fmt::format("Socket error: {}", error.what()));
    }
    // After an exception the count is 0, even if some bytes had already reached `into`.
    return 0;
}

constexpr std::string_view incomplete = "readWholeByteArray could not receive all the data";

template <class T>
T read_integer(std::istream& stream, bool& err) {
    BytesOf<T> bytes{};
    err = ReadWholeByteArray(stream, bytes) < 0;
    // -1 is also a value that can be sent, so only `err` tells a failure from data.
    return err ? T{-1} : Bits::little_endian(std::bit_cast<T>(bytes));
}

/// Grows with the bytes as they come, so that a false length costs no memory.
std::vector<std::uint8_t> read_announced(std::istream& stream, std::size_t announced, bool& err) {
    constexpr std::size_t chunk = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    err = false;
    while (!err && bytes.size() < announced) {
        const std::size_t held = bytes.size();
        // 150000 announced bytes arrive as 65536, 65536 and 18928.
        const std::size_t wanted = std::min(chunk, announced - held);
        bytes.resize(held + wanted);
        const std::size_t received = read_or_log(stream, std::span(bytes).subspan(held), incomplete);
        // Cuts off the zeros that resize added beyond what really arrived, so a partial result
        // holds only received bytes.
        bytes.resize(held + received);
        err = received < wanted;
    }
    return bytes;
}

}  // namespace

void WriteBool(std::ostream& stream, bool b) { write_integer<std::uint8_t>(stream, b); }
void WriteInt(std::ostream& stream, std::int32_t i) { write_integer(stream, i); }
void WriteInt16(std::ostream& stream, std::int16_t v) { write_integer(stream, v); }
void WriteUInt16(std::ostream& stream, std::uint16_t v) { write_integer(stream, v); }

void WriteString(std::ostream& stream, std::string_view s) {
    // The length sent is the number of bytes, not of characters.
    WriteByteArray(stream, {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

void WriteByteArray(std::ostream& stream, std::span<const std::uint8_t> buf, int offset, int length) {
    // Only -1 means the rest. Any other negative length, or an offset beyond the end, leads to a
    // negative count that check_range rejects.
    const std::int64_t count = length == -1 ? std::ssize(buf) - offset : length;
    // Checking before the length is written means that a bad range leaves the stream untouched.
    check_range(offset, count, buf.size());
    WriteInt(stream, static_cast<std::int32_t>(count));
    write_bytes(stream, buf.subspan(offset, count));
}

int ReadWholeByteArray(std::istream& stream, std::span<std::uint8_t> buf, int offset) {
    // Nothing left to fill counts as success, also for an offset beyond the end. A negative offset
    // passes on to checked_index, which throws.
    if (offset >= std::ssize(buf)) return 0;
    const auto rest = buf.subspan(checked_index(offset, buf.size()));
    return read_or_log(stream, rest, incomplete) == rest.size() ? static_cast<int>(rest.size()) : -1;
}

bool ReadBool(std::istream& stream, bool& err) {
    std::uint8_t byte = 0;
    err = read_or_log(stream, {&byte, 1}, "could not read byte") == 0;
    // A byte such as 2 has been consumed by now, so the next read starts after it.
    if (!err && byte > 1) {
        Log::Err(fmt::format("streamReceiveBool command got invalid result ({})", byte));
        err = true;
    }
    return !err && byte == 1;
}

std::int32_t ReadInt(std::istream& stream, bool& err) { return read_integer<std::int32_t>(stream, err); }
std::int16_t ReadShort(std::istream& stream, bool& err) { return read_integer<std::int16_t>(stream, err); }
std::int16_t ReadInt16(std::istream& stream, bool& err) { return static_cast<std::int16_t>(ReadUInt16(stream, err)); }

std::uint16_t ReadUInt16(std::istream& stream, bool& err) {
    BytesOf<std::uint16_t> bytes{};
    // If read_bytes throws, `err` keeps the value it had before the call.
    err = read_bytes(stream, bytes) < bytes.size();
    return err ? 0 : Bits::UINT16_FROM_LE(std::bit_cast<std::uint16_t>(bytes));
}

std::string ReadString(std::istream& stream, bool& err) {
    const std::int32_t announced = ReadInt(stream, err);
    if (err) {
        Log::Err("streamReceiveString could not read string size");
        return {};
    }
    // A length of 0 reads nothing more and gives an empty string with `err` false.
    const auto bytes = read_announced(stream, checked_size(announced), err);
    if (err) {
        Log::Err(fmt::format("streamReceiveString could not read all string bytes ({}/{})", bytes.size(), announced));
        return {};
    }
    return {bytes.begin(), bytes.end()};
}

std::optional<std::vector<std::uint8_t>> ReadByteArray(std::istream& stream, bool& err) {
    const std::int32_t announced = ReadInt(stream, err);
    if (err) return std::nullopt;
    return read_announced(stream, checked_size(announced), err);
}

}  // namespace zun::StreamExtension
