#pragma once

#include "engine/base/color.h"
#include "protocol/blocks/led_block.h"

namespace nubo {

/// A colour as the LEDs take it: each channel times 255, cut off. Alpha is ignored.
DalvaneAPI::DataBlocks::Rgb ColorToRGBArray(engine::Color c);

/// A share of full brightness as the LEDs take it.
std::uint8_t to_led_level(float share);

/// Masks of the matrix from the middle outwards: the four central LEDs, the edge without its corners, the whole edge.
inline constexpr std::array<std::uint16_t, 3> led_rings{0x0660, 0x6996, 0xF99F};

}  // namespace nubo
