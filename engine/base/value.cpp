/*
 * Turns content into typed data and reports mistakes with their place. `Value::scalar` picks a
 * type from written text, `list` and `map` wrap nested values, and the `as_` readers convert or
 * throw through `fail`, which adds the value's source. Texts, lists, maps and boxed objects sit
 * behind a shared pointer, so copies share them. `kind_` decides how the union and the payload are
 * read, and must be set in step with both.
 */
#include "engine/base/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {
namespace {

// `from_chars` stops quietly at the first character it cannot use, so the end is checked too:
// "12px" is no number.
template <class Number, class... Base>
bool parse_whole(std::string_view text, Number& number, Base... base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size();
}

bool parse_number(std::string_view text, double& number) {
    if (text == ".inf" || text == "-.inf") return parse_whole(text[0] == '-' ? "-inf" : "inf", number);
    // `from_chars` also accepts the words "inf" and "nan". The finite check leaves those as text,
    // so infinity has to be written in the YAML form above.
    return parse_whole(text, number) && std::isfinite(number);
}

// Counts the insertions, removals and replacements that turn one name into the other, ignoring
// ASCII case. One row is enough: `row[i]` is the distance from the letters of `a` read so far to
// the first `i` letters of `b`, and `diagonal` keeps the entry that was just overwritten.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        std::size_t diagonal = row[0]++;
        for (std::size_t i = 1; i < row.size(); ++i) {
            const std::size_t replaced = diagonal + ((letter | 0x20) != (b[i - 1] | 0x20));
            diagonal = row[i];
            row[i] = std::min({replaced, row[i] + 1, row[i - 1] + 1});
        }
    }
    return row.back();
}

std::string locate(Source source, std::string_view message) {
    return source.file ? fmt::format("{}:{}: {}", *source.file, source.line, message) : std::string(message);
}

}  // namespace

std::string Source::written_name() const {
    if (!name && item == 0) return {};
    if (item == 0) return *name;
    return name ? fmt::format("item {} of {}", item, *name) : fmt::format("item {}", item);
}

ContentError::ContentError(Source source, std::string_view message) : std::runtime_error(locate(source, message)) {}

Value::Value(std::string text) : kind_(Kind::text), payload_(std::make_shared<std::string>(std::move(text))) {}

Value::Value(std::shared_ptr<const void> object, const std::type_info& type)
    : kind_(Kind::boxed), boxed_type_(&type), payload_(std::move(object)) {}

Value Value::list(std::vector<Value> items) {
    Value value;
    value.kind_ = Kind::list;
    value.payload_ = std::make_shared<std::vector<Value>>(std::move(items));
    return value;
}

Value Value::map(std::vector<Entry> entries) {
    Value value;
    value.kind_ = Kind::map;
    value.payload_ = std::make_shared<std::vector<Entry>>(std::move(entries));
    return value;
}

// The written text stays in the payload whatever kind is found, so 007 reads as the integer 7 and
// still as the text "007". Integers are tried before numbers to keep all 64 bits exact; one too
// large for that, such as 9223372036854775808, becomes a number.
Value Value::scalar(std::string text) {
    std::string_view digits = text;
    // `from_chars` takes no leading plus sign.
    if (digits.starts_with('+')) digits.remove_prefix(1);

    // Copied, not moved, because `digits` still looks into `text`.
    Value value(text);
    std::int64_t integer = 0;
    double number = 0;
    if (text == "true" || text == "false") {
        value.kind_ = Kind::boolean;
        value.integer_ = text == "true";
    } else if (digits.starts_with("0x") ? parse_whole(digits.substr(2), integer, 16) : parse_whole(digits, integer)) {
        value.kind_ = Kind::integer;
        value.integer_ = integer;
    } else if (parse_number(digits, number)) {
        value.kind_ = Kind::number;
        value.number_ = number;
    }
    return value;
}

bool Value::as_bool() const {
    if (kind_ != Kind::boolean) fail_expecting("true or false");
    return integer_ != 0;
}

std::int64_t Value::as_integer() const {
    if (kind_ == Kind::integer) return integer_;
    // 3.0 passes as 3 and 3.5 fails. NaN differs from itself and so fails the second test;
    // infinity equals its own truncation and is stopped by the limit, which also keeps the cast
    // below within range.
    if (kind_ != Kind::number || number_ != std::trunc(number_) || std::abs(number_) > 0x1p62) {
        fail_expecting("a whole number");
    }
    return static_cast<std::int64_t>(number_);
}

int Value::as_int() const {
    const std::int64_t integer = as_integer();
    // Narrowing wraps, so a value that does not fit comes back different: 2147483648 turns into
    // -2147483648.
    if (integer != static_cast<int>(integer)) fail_expecting("a smaller number");
    return static_cast<int>(integer);
}

double Value::as_double() const {
    if (!is_number()) fail_expecting("a number");
    return kind_ == Kind::integer ? static_cast<double>(integer_) : number_;
}

std::string Value::as_text() const {
    if (kind_ == Kind::none) return {};
    if (kind_ != Kind::text && kind_ != Kind::boolean && !is_number()) fail_expecting("a text");
    // A flag or number from `scalar` gives its text as written; one made in code has no payload
    // and is formatted. A text must always have a payload, since `to_string` calls back here for
    // that kind.
    return payload_ ? *static_cast<const std::string*>(payload_.get()) : to_string();
}

Vec4 Value::as_numbers(int count) const {
    if (is_number()) return Vec4{1, 1, 1, 1} * as_float();
    // A map is refused by kind, as its size could match by chance. Kinds without a size count 0
    // and fail here too, so only vectors and lists get past.
    if (is_map() || size() != static_cast<std::size_t>(count)) fail_expecting(fmt::format("{} numbers", count));
    if (kind_ == Kind::vector) return vector_;

    Vec4 numbers;
    for (int axis = 0; const Value& item : items()) numbers[axis++] = item.as_float();
    return numbers;
}

Vec2 Value::as_vec2() const { return as_numbers(2).xyz().xy(); }
Vec3 Value::as_vec3() const { return as_numbers(3).xyz(); }
Vec4 Value::as_vec4() const { return as_numbers(4); }

Color Value::as_color() const {
    // A single number has size 0, so unlike for vectors it is not spread over the channels but
    // refused below. Three channels get an alpha of 1.
    if (size() == 3 || size() == 4) {
        const Vec4 channels = as_numbers(static_cast<int>(size()));
        return {channels.x, channels.y, channels.z, size() == 4 ? channels.w : 1};
    }
    const auto color = is_text() ? Color::parse(as_text()) : std::nullopt;
    // The message mentions quotes because an unquoted # starts a comment in YAML.
    if (!color) fail_expecting("a colour such as \"#ffd080\", in quotes");
    return *color;
}

Ref<Entity> Value::as_entity() const {
    if (kind_ == Kind::none) return {};
    if (kind_ != Kind::entity) fail_expecting("an object or component");
    return entity_;
}

std::span<const Value> Value::items() const {
    if (kind_ == Kind::none) return {};
    if (kind_ != Kind::list) fail_expecting("a list");
    return *static_cast<const std::vector<Value>*>(payload_.get());
}

std::span<const Value::Entry> Value::entries() const {
    if (kind_ == Kind::none) return {};
    if (kind_ != Kind::map) fail_expecting("a map");
    return *static_cast<const std::vector<Entry>*>(payload_.get());
}

std::size_t Value::size() const { return is_list() ? items().size() : is_map() ? entries().size() : count_; }

// Searches in order, so the first of two equal keys wins. The pointer leads into the shared
// payload and is good only while some copy of this map lives.
const Value* Value::find(std::string_view key) const {
    for (const Entry& entry : entries()) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
    // Shared by all lookups that miss. It carries no source, so an error raised from it names no
    // file or line.
    static const Value none{};
    const Value* found = find(key);
    return found ? *found : none;
}

const Value& Value::at(std::string_view key) const {
    const Value* found = find(key);
    if (!found) fail(fmt::format("'{}' is missing", key));
    return *found;
}

void Value::allow_keys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : entries()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            // Raised from the entry's value, so the error points at the offending entry and not at
            // the start of the map.
            value.fail(fmt::format("unknown key '{}'{}", key, suggest(key, keys)));
        }
    }
}

std::string Value::to_string() const {
    std::vector<std::string> parts;
    switch (kind_) {
    case Kind::none: return "null";
    case Kind::boolean: return integer_ ? "true" : "false";
    case Kind::integer: return fmt::to_string(integer_);
    // Seven digits hide the noise of a float widened to double: 0.1f prints as 0.1.
    case Kind::number: return fmt::format("{:.7g}", number_);
    case Kind::text: return as_text();
    case Kind::entity: return entity_ ? "(object)" : "null";
    case Kind::boxed: return "(asset)";
    case Kind::vector:
        for (int axis = 0; axis < count_; ++axis) parts.push_back(Value(vector_[axis]).to_string());
        break;
    case Kind::list:
        for (const Value& item : items()) parts.push_back(item.to_string());
        break;
    case Kind::map:
        for (const auto& [key, value] : entries()) parts.push_back(key + ": " + value.to_string());
        return fmt::format("{{{}}}", fmt::join(parts, ", "));
    }
    return fmt::format("[{}]", fmt::join(parts, ", "));
}

Value Value::with_source(Source source) const {
    Value located = *this;
    located.source_ = source;
    return located;
}

void Value::fail(std::string_view message) const { throw ContentError(source_, message); }

std::string Value::name_or(std::string_view otherwise) const {
    std::string name = source_.written_name();
    return name.empty() ? std::string(otherwise) : name;
}

void Value::fail_expecting(std::string_view expected) const {
    const std::string name = source_.written_name();
    // Only the first 60 characters of the value are quoted, which keeps a large map from flooding
    // the message.
    if (!name.empty()) fail(fmt::format("{} must be {}, not '{:.60}'", name, expected, to_string()));
    fail(fmt::format("expected {}, not '{:.60}'", expected, to_string()));
}

// {a: 1, b: {c: 2}} under {b: {d: 3}} gives {a: 1, b: {c: 2, d: 3}}. Keys of `base` keep their
// places and new ones follow. Lists are replaced whole, and a null in `over` replaces even a map.
Value merged(const Value& base, const Value& over) {
    if (!base.is_map() || !over.is_map()) return over;

    std::vector<Value::Entry> entries(base.entries().begin(), base.entries().end());
    for (const Value::Entry& entry : over.entries()) {
        const auto existing = std::ranges::find(entries, entry.key, &Value::Entry::key);
        if (existing == entries.end()) {
            entries.push_back(entry);
        } else {
            existing->value = merged(existing->value, entry.value);
        }
    }
    return Value::map(std::move(entries)).with_source(over.source());
}

std::string suggest(std::string_view unknown, std::span<const std::string_view> known) {
    constexpr std::size_t longest_list = 40;
    // Must come first, as `min` needs at least one element.
    if (known.empty()) return "; there are none";

    const auto distance = [&](std::string_view name) { return edit_distance(unknown, name); };
    const std::string_view nearest = std::ranges::min(known, {}, distance);
    // The allowance grows with length: one edit up to four letters, two from five to nine. "mas"
    // is one edit from "mass" and gets the hint.
    if (distance(nearest) <= 1 + unknown.size() / 5) return fmt::format("; did you mean '{}'?", nearest);
    // A guess that is far off misleads more than it helps.
    if (known.size() > longest_list) return {};
    return fmt::format("; there are: {}", fmt::join(known, ", "));
}

}  // namespace engine
