#pragma once

#include <cstdint>

#include "engine/base/color.h"

/// Colours as 0xAARRGGBB.
namespace zun {

constexpr std::uint32_t ARGB(engine::Rgba8 c) { return std::uint32_t{c.a} << 24 | c.r << 16 | c.g << 8 | c.b; }

/// Takes the low byte of each argument.
constexpr std::uint32_t ARGB(int r, int g, int b, int a) {
    const auto low = [](int channel) { return static_cast<std::uint8_t>(channel); };
    return ARGB({low(r), low(g), low(b), low(a)});
}

constexpr engine::Color Color(std::uint32_t c) {
    const auto byte = [c](int shift) { return static_cast<std::uint8_t>(c >> shift); };
    return engine::to_color({byte(16), byte(8), byte(0), byte(24)});
}

namespace GenericsExtensions {

/// Each channel is clamped and then truncated, not rounded: 0.999 becomes 254.
constexpr std::uint32_t ToUint32(engine::Color c) {
    const auto byte = [](float channel) { return channel > 0 ? static_cast<int>(engine::clamp01(channel) * 255) : 0; };
    return ARGB(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace GenericsExtensions
}  // namespace zun
