#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

/// Where in the content a value was written.
struct Source {
    const std::string* file = nullptr;  ///< Interned: one file has one address.
    int line = 0;
    /// What the author called it there, such as "mass"; interned. Null where it has no name.
    const std::string* name = nullptr;
    /// Its place, from 1, in the list called `name`; 0 for what is no list's item.
    int item = 0;

    /// Such as "mass" or "item 2 of size"; empty where it has no name.
    std::string written_name() const;
};

/// A mistake in the content. Its text is one line: "file:line: what is wrong, and what is allowed".
class ContentError : public std::runtime_error {
public:
    ContentError(Source source, std::string_view message);
};

/// An immutable, cheaply copied piece of data: a node of a YAML file, or a field's value passing through reflection.
/// Reading it as what it is not throws a `ContentError`.
class Value {
public:
    enum class Kind : std::uint8_t { none, boolean, integer, number, text, vector, list, map, entity, boxed };
    struct Entry;

    Value() = default;
    Value(bool flag) : kind_(Kind::boolean), integer_(flag) {}
    template <std::integral Integer>
    Value(Integer integer) : kind_(Kind::integer), integer_(static_cast<std::int64_t>(integer)) {}
    Value(double number) : kind_(Kind::number), number_(number) {}
    Value(float number) : Value(static_cast<double>(number)) {}
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    /// Vectors and colours are held without allocating.
    Value(Vec2 v) : Value({v.x, v.y}, 2) {}
    Value(Vec3 v) : Value({v.x, v.y, v.z}, 3) {}
    Value(Vec4 v) : Value(v, 4) {}
    Value(Color c) : Value({c.r, c.g, c.b, c.a}, 4) {}
    Value(Vec4 v, int count) : kind_(Kind::vector), count_(static_cast<std::uint8_t>(count)), vector_(v) {}
    Value(Ref<Entity> entity) : kind_(Kind::entity), entity_(entity) {}

    static Value list(std::vector<Value> items);
    static Value map(std::vector<Entry> entries);
    /// An unquoted YAML scalar: a flag or number if it reads as one, and in any case still readable as its text.
    static Value scalar(std::string text);
    /// Carries any C++ object, such as a loaded asset.
    template <class T>
    static Value box(std::shared_ptr<T> object) {
        return {std::move(object), typeid(T)};
    }

    Kind kind() const { return kind_; }
    bool is_none() const { return kind_ == Kind::none; }
    bool is_number() const { return kind_ == Kind::integer || kind_ == Kind::number; }
    bool is_text() const { return kind_ == Kind::text; }
    bool is_list() const { return kind_ == Kind::list; }
    bool is_map() const { return kind_ == Kind::map; }

    bool as_bool() const;
    std::int64_t as_integer() const;
    int as_int() const;
    double as_double() const;
    float as_float() const { return static_cast<float>(as_double()); }
    std::string as_text() const;
    /// A list of numbers, or one number for every axis.
    Vec2 as_vec2() const;
    Vec3 as_vec3() const;
    Vec4 as_vec4() const;
    /// "#rrggbb" and the other forms of `Color::parse`, or three or four numbers.
    Color as_color() const;
    Ref<Entity> as_entity() const;
    /// Null unless it boxes a `T`.
    template <class T>
    std::shared_ptr<T> unbox() const {
        if (kind_ != Kind::boxed || *boxed_type_ != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(payload_));
    }

    /// None counts as an empty list and as an empty map.
    std::span<const Value> items() const;
    std::span<const Entry> entries() const;
    /// Of a vector, list or map; otherwise 0.
    std::size_t size() const;
    /// Null when the map lacks the key.
    const Value* find(std::string_view key) const;
    /// None when the map lacks the key.
    const Value& operator[](std::string_view key) const;
    /// Throws when the map lacks the key.
    const Value& at(std::string_view key) const;
    /// Throws when the map has any other key.
    void allow_keys(std::initializer_list<std::string_view> keys) const;

    /// As it would be written on one line of YAML.
    std::string to_string() const;

    Source source() const { return source_; }
    /// What the author called it where it was written, such as "item 2 of size", or else `otherwise`.
    std::string name_or(std::string_view otherwise) const;
    Value with_source(Source source) const;
    [[noreturn]] void fail(std::string_view message) const;

private:
    Value(std::shared_ptr<const void> object, const std::type_info& type);
    Vec4 as_numbers(int count) const;
    [[noreturn]] void fail_expecting(std::string_view expected) const;

    Kind kind_ = Kind::none;
    std::uint8_t count_ = 0;
    union {
        std::int64_t integer_ = 0;
        double number_;
        Vec4 vector_;
        Ref<Entity> entity_;
        const std::type_info* boxed_type_;
    };
    std::shared_ptr<const void> payload_;
    Source source_;
};

struct Value::Entry {
    std::string key;
    Value value;
};

/// `over` laid on `base`: maps merge key by key, anything else replaces.
Value merged(const Value& base, const Value& over);

/// The end of a message about an unknown name: the one likely meant, or else all that are allowed if they are few.
std::string suggest(std::string_view unknown, std::span<const std::string_view> known);

}  // namespace engine
