#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Little-endian values on a byte stream. The readers block, and report a failure through `err` and the log.
///
/// They go straight to the stream's buffer, so its state flags neither stop them nor hide what it throws. A
/// std::system_error from it (a broken socket) and a missing buffer count as failed reads, except in ReadInt16 and
/// ReadUInt16, which catch nothing.
namespace zun::StreamExtension {

void WriteBool(std::ostream& stream, bool b);
void WriteInt(std::ostream& stream, std::int32_t i);
void WriteInt16(std::ostream& stream, std::int16_t v);
void WriteUInt16(std::ostream& stream, std::uint16_t v);
/// A 32-bit byte count, then the UTF-8 bytes.
void WriteString(std::ostream& stream, std::string_view s);
/// A 32-bit length, then the bytes. A `length` of -1 is the rest of `buf`.
void WriteByteArray(std::ostream& stream, std::span<const std::uint8_t> buf, int offset = 0, int length = -1);

/// Fills `buf` from `offset` to its end. The number of bytes read, or -1 when they did not all come.
int ReadWholeByteArray(std::istream& stream, std::span<std::uint8_t> buf, int offset = 0);

/// False on failure, and for any byte but 0 and 1.
bool ReadBool(std::istream& stream, bool& err);
/// -1 on failure.
std::int32_t ReadInt(std::istream& stream, bool& err);
std::int16_t ReadShort(std::istream& stream, bool& err);
/// 0 on failure, which is not logged.
std::int16_t ReadInt16(std::istream& stream, bool& err);
std::uint16_t ReadUInt16(std::istream& stream, bool& err);

/// Empty on failure. A negative length throws std::invalid_argument.
std::string ReadString(std::istream& stream, bool& err);
/// Nothing when the length cannot be read; when the stream ends early, the bytes that came.
std::optional<std::vector<std::uint8_t>> ReadByteArray(std::istream& stream, bool& err);

}  // namespace zun::StreamExtension
