#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

/// Channels are 0..1 as the screen shows them; alpha is not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color clear, black, white, gray, red, green, blue, yellow, cyan, magenta;

    /// "#rgb", "#rrggbb", "#rrggbbaa", or the name of one of the constants above.
    static std::optional<Color> parse(std::string_view text);
    /// Each argument is 0..1.
    static Color from_hsv(float hue, float saturation, float value);

    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    constexpr bool operator==(const Color&) const = default;
};
inline constexpr Color Color::clear{0, 0, 0, 0}, Color::black{0, 0, 0}, Color::white{1, 1, 1},
    Color::gray{0.5f, 0.5f, 0.5f}, Color::red{1, 0, 0}, Color::green{0, 1, 0}, Color::blue{0, 0, 1},
    Color::yellow{1, 1, 0}, Color::cyan{0, 1, 1}, Color::magenta{1, 0, 1};

constexpr Color lerp(Color a, Color b, float t) { return a + (b - a) * clamp01(t); }

/// A pixel: a byte a channel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Rgba8&) const = default;
};

/// Clamps and rounds.
constexpr Rgba8 to_rgba8(Color c) {
    auto byte = [](float x) { return static_cast<std::uint8_t>(x > 0 ? clamp01(x) * 255 + 0.5f : 0); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
constexpr Color to_color(Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace engine
