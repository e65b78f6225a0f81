#pragma once

#include <array>
#include <map>
#include <string>

#include "simulator/board/wire.h"

namespace sim {

/// Who a board is. All of it follows from the name that it was made with, and outlasts a renaming.
struct Identity {
    using Key = std::array<std::uint8_t, 32>;

    /// As they travel: the last word is the most significant.
    static constexpr std::uint64_t hardware_version = 0x0002'0000'0000'0000, firmware_version = 0x0005'0001'0002'0000;

    explicit Identity(std::string first_name);

    std::string name;
    std::uint64_t serial_number;
    std::array<std::uint8_t, 6> mac;   ///< In reading order.
    std::map<std::uint8_t, Key> keys;  ///< By slot. Slot 0 is the product key.

    /// The MAC as a radio reports it: "C4:0A:...".
    std::string address() const;

    wire::Message description_message() const;
    wire::Message mac_message() const;
    wire::Message key_message(std::uint8_t slot) const;
};

}  // namespace sim
