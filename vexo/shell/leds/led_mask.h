/*
 * Names 16-bit masks for single cells and for shapes built from them, so that a set of LEDs can be
 * combined as one integer.
 */
#pragma once

#include <cstdint>

namespace vexo {

/// Cells of the board's 4 x 4 LED matrix. `Laxb` is bit 4a + b.
struct LEDMask {
    static constexpr std::uint16_t L0x0 = 0x0001, L0x1 = 0x0002, L0x2 = 0x0004, L0x3 = 0x0008;
    static constexpr std::uint16_t L1x0 = 0x0010, L1x1 = 0x0020, L1x2 = 0x0040, L1x3 = 0x0080;
    static constexpr std::uint16_t L2x0 = 0x0100, L2x1 = 0x0200, L2x2 = 0x0400, L2x3 = 0x0800;
    static constexpr std::uint16_t L3x0 = 0x1000, L3x1 = 0x2000, L3x2 = 0x4000, L3x3 = 0x8000;

    static constexpr std::uint16_t ALL = 0xFFFF;
    static constexpr std::uint16_t CENTER = L1x1 | L1x2 | L2x1 | L2x2;
    // The exclusive or takes the center out of the full mask: 0xFFFF ^ 0x0660 = 0xF99F, the twelve
    // outer cells.
    static constexpr std::uint16_t BORDER = ALL ^ CENTER;
    static constexpr std::uint16_t CORNERS = L0x0 | L0x3 | L3x0 | L3x3;
    // The corners all lie in the border, so this leaves its other eight cells, 0x6996.
    static constexpr std::uint16_t WINSECONDSTEP = BORDER ^ CORNERS;
    // Each pairs the cells of one b in the rows a = 0 and a = 3.
    static constexpr std::uint16_t SIDE0 = L0x0 | L3x0, SIDE1 = L0x1 | L3x1, SIDE2 = L0x2 | L3x2, SIDE3 = L0x3 | L3x3;
};

}  // namespace vexo
