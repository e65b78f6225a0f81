/*
 * Small helpers for the board's data formats: a table-driven checksum, a debug line, and the
 * unpacking of dates and versions.
 */
#include "protocol/tools.h"

#include <fmt/core.h>

#include <chrono>
#include <iostream>

#include "protocol/record.h"

namespace DalvaneAPI::Tools {
namespace {

constexpr auto crc16tab = [] {
    constexpr unsigned polynomial = 0x1021;
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte << 8;
        // Entry 1 starts as 0x0100, reaches 0x8000 after seven shifts and becomes 0x1021 at the
        // eighth; bits carried above the sixteenth are cut off by the cast below.
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? (crc << 1) ^ polynomial : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}();

}  // namespace

std::uint16_t CRC_16_ccitt(ByteView buffer) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : buffer) crc = static_cast<std::uint16_t>(crc << 8) ^ crc16tab[(crc >> 8) ^ byte];
    return crc;
}

void Debug(std::string_view className, std::string_view methodName, std::string_view msg) {
    std::cout << fmt::format("<<{0}::{1}>> {2}\n", className, methodName, msg);
}

OptionalDateTime UInt32ToDateTime(std::uint32_t value) {
    const auto bits = [value](int first, int count) { return static_cast<int>(value >> first & ((1u << count) - 1)); };
    const DateTime time{1980 + bits(0, 7), bits(7, 4), bits(11, 5), bits(16, 5), bits(21, 6), bits(27, 5)};
    // The value 18861 holds 45, 3 and 9 in its lowest three fields, which is 9 March 2025 at
    // midnight. A value of 0 has month 0 and gives no date, and neither does 31 April.
    const bool on_the_calendar = (std::chrono::year(time.year) / time.month / time.day).ok();
    if (!on_the_calendar || time.hour > 23 || time.minute > 59) return std::nullopt;
    return time;
}

std::string UInt64VersionToString(ByteView data, std::size_t startIndex) {
    // Eight bytes from startIndex on must lie within data.
    const Record words(data.subspan(startIndex, 8));
    return fmt::format("{0}.{1}.{2}.{3}", words.u16(6), words.u16(4), words.u16(2), words.u16(0));
}

}  // namespace DalvaneAPI::Tools
