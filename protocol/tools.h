#pragma once

#include <optional>
#include <string>

#include "protocol/bytes.h"

namespace DalvaneAPI {

/// A moment on the board's own clock, which knows no time zone.
struct DateTime {
    int year, month, day, hour, minute, second;

    bool operator==(const DateTime&) const = default;
};

/// Empty when what the board sent is no date of the calendar.
using OptionalDateTime = std::optional<DateTime>;

namespace Tools {

/// CRC-16/XMODEM.
std::uint16_t CRC_16_ccitt(ByteView buffer);

/// Writes "<<className::methodName>> msg" to the standard output.
void Debug(std::string_view className, std::string_view methodName, std::string_view msg);

/// From the lowest bit: year since 1980 (7 bits), month (4), day (5), hour (5), minute (6), second (5).
OptionalDateTime UInt32ToDateTime(std::uint32_t value);

/// Four 16-bit words as "5.1.2.0", the last word first.
std::string UInt64VersionToString(ByteView data, std::size_t startIndex);

}  // namespace Tools
}  // namespace DalvaneAPI
