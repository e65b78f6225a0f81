/*
 * Turns colour data into gradients and keeps the names that a model gives them. `read` cuts a text
 * into a name and its modifiers, `look_up` finds the name, and the modifiers then change the stops
 * in place. Lists go back through `read` item by item.
 */
#include "engine/render/models/palette.h"

#include <charconv>
#include <cmath>

#include "engine/base/yaml.h"

namespace engine::models {

void Palette::define(const Value& colors, const Palette& reader) {
    // The value is read before the name is checked, so a bad one fails even if its name is taken.
    for (const auto& [name, value] : colors.entries()) names_.try_emplace(name, reader.read(value));
}

Gradient Palette::read(const Value& data) const {
    // `[1, 0, 0]` is one colour, as it starts with a number; a list that starts with a name holds
    // stops.
    if (data.size() > 0 && !(data.is_list() && !data.items()[0].is_number())) return {data.as_color()};
    if (data.size() > 0) {
        Gradient stops;
        for (const Value& item : data.items()) {
            for (const Color stop : read(item)) stops.push_back(stop);
        }
        return stops;
    }
    const std::string text = data.as_text();
    std::size_t sign = text.find_first_of("*/");
    Gradient stops = look_up(text.substr(0, sign), data);
    // Works from left to right: `wood*0.8/0.5` shades by 0.8, then sets alpha to 0.5.
    for (; sign != std::string::npos; sign = text.find_first_of("*/", sign + 1)) {
        float amount = 0;
        if (std::from_chars(text.data() + sign + 1, text.data() + text.size(), amount).ec != std::errc{}) {
            data.fail("expected a number after '" + text.substr(0, sign + 1) + "'");
        }
        for (Color& stop : stops) stop = text[sign] == '*' ? shaded(stop, amount) : stop.with_alpha(amount);
    }
    return stops;
}

Gradient Palette::look_up(const std::string& name, const Value& where) const {
    if (const auto own = names_.find(name); own != names_.end()) return own->second;
    const Value& shared = content_yaml("models/palette.yaml", where.source());
    if (const Value* color = shared.find(name)) return {color->as_color()};
    if (const auto color = Color::parse(name)) return {*color};

    std::vector<std::string_view> known;
    for (const auto& own : names_) known.push_back(own.first);
    for (const auto& entry : shared.entries()) known.push_back(entry.key);
    where.fail("there is no colour '" + name + "'" + suggest(name, known));
}

Color shaded(Color color, float brightness) {
    // `pow` of a negative base would give NaN. At 0.5, red falls to 0.47 but blue to 0.57.
    brightness = std::max(brightness, 0.f);
    return {clamp01(color.r * std::pow(brightness, 1.1f)), clamp01(color.g * brightness),
            clamp01(color.b * std::pow(brightness, 0.8f)), color.a};
}

}  // namespace engine::models
