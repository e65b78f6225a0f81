/*
 * Converts data to and from whole numbers, enums, rotations, rectangles and bounds. `EnumNames`
 * cuts an enum's names out of a signature's text once, then looks them up both ways. What each
 * `write` gives, the matching `read` takes back.
 */
#include "engine/scene/codec.h"

#include <algorithm>

namespace engine {
namespace detail {

// Both limits are allowed: from 0 to 31 takes 31 and refuses 32.
std::int64_t read_integer(const Value& value, std::int64_t low, std::int64_t high) {
    const std::int64_t integer = value.as_integer();
    if (integer < low || integer > high) {
        value.fail(fmt::format("{} must be from {} to {}, not {}", value.name_or("a number"), low, high, integer));
    }
    return integer;
}

// The signature ends in "[values = <(game::State)-2, (game::State)-1, game::State::ENTRY, ...>]".
EnumNames::EnumNames(std::string_view signature) {
    std::string_view list = signature.substr(signature.find("= <") + 3);
    list.remove_suffix(2);
    while (!list.empty()) {
        const std::string_view spelt = list.substr(0, list.find(", "));
        // The last entry has no ", " after it, so the count is held to what remains.
        list.remove_prefix(std::min(spelt.size() + 2, list.size()));

        // "game::State::ENTRY" leaves "ENTRY", while "(game::State)-2" leaves "-2", a number that
        // has no name.
        std::string_view name = spelt.substr(spelt.find_last_of(":)") + 1);
        const bool is_cast = name.empty() || name[0] == '-' || (name[0] >= '0' && name[0] <= '9');
        // The underscore after a keyword is C++'s business.
        if (name.ends_with('_')) name.remove_suffix(1);
        // A nameless number still takes a place, since the index plus `lowest` is the number. The
        // names are views, so the signature's text must outlive them.
        names_.push_back(is_cast ? "" : name);
    }
}

int EnumNames::read(const Value& value) const {
    // Taken as it stands, named or not, which lets `write` fall back on a number.
    if (value.is_number()) return value.as_int();

    const std::string name = value.as_text();
    const auto found = std::ranges::find(names_, name);
    if (!name.empty() && found != names_.end()) return lowest + static_cast<int>(found - names_.begin());

    std::vector<std::string_view> known = names_;
    std::erase(known, "");
    value.fail(fmt::format("unknown choice '{}'{}", name, suggest(name, known)));
}

Value EnumNames::write(int number) const {
    // The range is tested first, as it guards the index.
    const bool named = number >= lowest && number < lowest + count && !names_[number - lowest].empty();
    return named ? Value(names_[number - lowest]) : Value(number);
}

}  // namespace detail

void Codec<Quat>::read(const Value& value, Quat& out, Origin) {
    // Four numbers are the quaternion itself; otherwise three are read as Euler angles. `write`
    // gives four, so a stored rotation does not pass through angles.
    if (value.size() == 4) {
        const Vec4 v = value.as_vec4();
        out = {v.x, v.y, v.z, v.w};
    } else {
        out = Quat::from_euler(value.as_vec3());
    }
}

Value Codec<Quat>::write(Quat value) { return Vec4{value.x, value.y, value.z, value.w}; }

void Codec<Rect>::read(const Value& value, Rect& out, Origin) {
    const Vec4 v = value.as_vec4();
    out = {v.x, v.y, v.z, v.w};
}

Value Codec<Rect>::write(Rect value) { return Vec4{value.x, value.y, value.width, value.height}; }

void Codec<Bounds>::read(const Value& value, Bounds& out, Origin) {
    // A part left out keeps the value that `out` already had.
    value.allow_keys({"center", "size"});
    if (const Value* center = value.find("center")) out.center = center->as_vec3();
    if (const Value* size = value.find("size")) out.size = size->as_vec3();
}

Value Codec<Bounds>::write(const Bounds& value) { return Value::map({{"center", value.center}, {"size", value.size}}); }

}  // namespace engine
