/*
 * Turns text, or a hue, saturation and value, into a `Color`. Text is matched against the
 * constants' names and then read as hexadecimal after a '#'; other text gives nothing.
 */
#include "engine/base/color.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

std::optional<Color> Color::parse(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> named[] = {
        {"clear", clear}, {"black", black}, {"white", white},   {"gray", gray}, {"red", red},
        {"green", green}, {"blue", blue},   {"yellow", yellow}, {"cyan", cyan}, {"magenta", magenta}};
    for (const auto& [name, color] : named) {
        if (text == name) return color;
    }

    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Four characters mean one digit a channel, so "#f80" becomes 15/15, 8/15 and 0/15. Alpha
    // stays 1 unless a fourth pair replaces it.
    const int digits = text.size() == 4 ? 1 : 2;
    float channels[4] = {0, 0, 0, 1};
    float* channel = channels;
    for (const char* at = text.data() + 1; at != text.data() + text.size(); at += digits) {
        unsigned level = 0;
        // Stopping short of `digits` characters means one was not hexadecimal: "#12g" is refused
        // here.
        if (std::from_chars(at, at + digits, level, 16).ptr != at + digits) return std::nullopt;
        *channel++ = static_cast<float>(level) / (digits == 1 ? 15 : 255);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::from_hsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        // At hue 0 the offsets 0, 2/3 and 1/3 give 1, 0 and 0 before `lerp`, which is red.
        return value *
               engine::lerp(1, std::fmin(1, std::fmax(0, std::abs(repeat(hue + offset, 1) * 6 - 3) - 1)), saturation);
    };
    return {channel(0), channel(2.0f / 3), channel(1.0f / 3)};
}

}  // namespace engine
