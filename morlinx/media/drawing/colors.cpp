/*
 * Formats colours as hexadecimal text and merges them channel by channel, with Selected marking
 * the unwanted channels by -1 so that SelectiveSet keeps the base colour there.
 */
#include "morlinx/media/drawing/colors.h"

#include <fmt/core.h>

#include "morlinx/core/bytes/packed_color.h"

namespace zun::Colors {
namespace {

// Padding to eight digits keeps alpha in the first two characters, so skipping them leaves RRGGBB.
std::string hex_of(std::uint32_t argb, bool alpha) { return fmt::format("{:08X}", argb).substr(alpha ? 0 : 2); }

}  // namespace

std::string ToHex(engine::Color c, bool alpha) { return hex_of(GenericsExtensions::ToUint32(c), alpha); }

std::string ToHex(engine::Rgba8 color, bool alpha) { return hex_of(ARGB(color), alpha); }

engine::Color Selected(engine::Color color, int r, int g, int b, int a) {
    return {r > 0 ? color.r : -1, g > 0 ? color.g : -1, b > 0 ? color.b : -1, a > 0 ? color.a : -1};
}

engine::Color SelectiveSet(engine::Color color, engine::Color v) {
    return {v.r >= 0 ? v.r : color.r, v.g >= 0 ? v.g : color.g, v.b >= 0 ? v.b : color.b, v.a >= 0 ? v.a : color.a};
}

}  // namespace zun::Colors
