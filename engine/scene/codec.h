#pragma once

#include <array>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/scene/type.h"

/// How C++ values are read from and written to a `Value`. These need no work:
///
/// - flags, numbers, texts, vectors, colours, rectangles, bounds, and rotations (three Euler angles);
/// - enumerations with values from -2 to 127, by name;
/// - `std::vector`, `std::array`, `std::optional`, and maps keyed by text;
/// - `Ref<T>`, by an object's path, and `Event<...>`, as a list of calls: see docs/content.md;
/// - a record, which is a struct with a `describe`, as a map;
/// - a `T` with `static T from_data(const Value&)`, and a `std::shared_ptr<T>` to an asset whose `from_data` returns
/// one.
///
/// For anything else, specialise `Codec`.
namespace engine {

template <class T>
const Type& type_of();

template <class T>
struct Codec;

template <class T>
concept HasCodec = requires { sizeof(Codec<T>); };

template <class T>
void decode(const Value& value, T& out, Origin origin = {}) {
    Codec<T>::read(value, out, origin);
}

template <class T>
T decode(const Value& value, Origin origin = {}) {
    T out{};
    decode(value, out, origin);
    return out;
}

template <class T>
Value encode(const T& value) {
    return Codec<T>::write(value);
}

/// The object that a path in the content names, or that a handle's target belongs to.
Ref<Object> resolve_object(const Value& reference, Origin origin);

namespace detail {

template <class T, auto as>
struct PlainCodec {
    static void read(const Value& value, T& out, Origin) { out = static_cast<T>((value.*as)()); }
    static Value write(const T& value) { return value; }
};

std::int64_t read_integer(const Value& value, std::int64_t low, std::int64_t high);

/// The enumerators of one type, cut out of the compiler's own spelling of its values.
class EnumNames {
public:
    static constexpr int lowest = -2, count = 130;

    explicit EnumNames(std::string_view signature);
    int read(const Value& value) const;
    Value write(int number) const;

private:
    std::vector<std::string_view> names_;
};

template <auto... values>
const char* spell_values() {
    return __PRETTY_FUNCTION__;
}

template <class Enum, int... offsets>
const EnumNames& enum_names(std::integer_sequence<int, offsets...>) {
    static const EnumNames names(spell_values<static_cast<Enum>(EnumNames::lowest + offsets)...>());
    return names;
}

template <class Enum>
const EnumNames& enum_names() {
    return enum_names<Enum>(std::make_integer_sequence<int, EnumNames::count>());
}

Ref<Entity> resolve_entity(const Value& reference, Origin origin, bool (*accepts)(Entity&), const std::type_info& type);

/// Checks a list of calls and resolves its references. The result can be bound again, to a copy.
Value resolve_calls(const Value& calls, Origin origin);
void make_calls(const Value& resolved_calls, std::span<const Value> event_arguments);

template <class T>
Value encode_argument(const T& argument) {
    if constexpr (std::is_base_of_v<Entity, T>) {
        return Ref<Entity>(const_cast<T&>(argument));
    } else if constexpr (HasCodec<T>) {
        return encode(argument);
    } else {
        return {};
    }
}

template <class T>
concept Described = requires { &T::describe; };

template <class T>
concept ReadsItself = requires(const Value& value) {
    { T::from_data(value) } -> std::same_as<T>;
};

template <class T>
concept TextKeyedMap = std::same_as<typename T::key_type, std::string> && requires(T& map) {
    typename T::mapped_type;
    map.begin()->second;
};

template <class Sequence>
Value write_sequence(const Sequence& sequence) {
    std::vector<Value> items;
    for (const typename Sequence::value_type& item : sequence) items.push_back(encode(item));
    return Value::list(std::move(items));
}

}  // namespace detail

template <>
struct Codec<bool> : detail::PlainCodec<bool, &Value::as_bool> {};
template <std::floating_point T>
struct Codec<T> : detail::PlainCodec<T, &Value::as_double> {};
template <>
struct Codec<std::string> : detail::PlainCodec<std::string, &Value::as_text> {};
template <>
struct Codec<Vec2> : detail::PlainCodec<Vec2, &Value::as_vec2> {};
template <>
struct Codec<Vec3> : detail::PlainCodec<Vec3, &Value::as_vec3> {};
template <>
struct Codec<Vec4> : detail::PlainCodec<Vec4, &Value::as_vec4> {};
template <>
struct Codec<Color> : detail::PlainCodec<Color, &Value::as_color> {};

template <std::integral T>
struct Codec<T> {
    static void read(const Value& value, T& out, Origin) {
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, std::int64_t, T>>;
        out = static_cast<T>(detail::read_integer(value, Limits::min(), Limits::max()));
    }
    static Value write(T value) { return value; }
};

template <>
struct Codec<Value> {
    static void read(const Value& value, Value& out, Origin) { out = value; }
    static Value write(const Value& value) { return value; }
};

/// Three Euler angles, or x, y, z and w.
template <>
struct Codec<Quat> {
    static void read(const Value& value, Quat& out, Origin);
    static Value write(Quat value);
};

/// x, y, width and height.
template <>
struct Codec<Rect> {
    static void read(const Value& value, Rect& out, Origin);
    static Value write(Rect value);
};

/// `{center: ..., size: ...}`.
template <>
struct Codec<Bounds> {
    static void read(const Value& value, Bounds& out, Origin);
    static Value write(const Bounds& value);
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void read(const Value& value, T& out, Origin) { out = static_cast<T>(detail::enum_names<T>().read(value)); }
    static Value write(T value) { return detail::enum_names<T>().write(static_cast<int>(value)); }
};

template <HasCodec T>
struct Codec<std::optional<T>> {
    static void read(const Value& value, std::optional<T>& out, Origin origin) {
        if (value.is_none()) return out.reset();
        decode(value, out ? *out : out.emplace(), origin);
    }
    static Value write(const std::optional<T>& value) { return value ? encode(*value) : Value(); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(const Value& value, std::vector<T>& out, Origin origin) {
        std::vector<T> items;
        for (const Value& item : value.items()) items.push_back(decode<T>(item, origin));
        out = std::move(items);
    }
    static Value write(const std::vector<T>& value) { return detail::write_sequence(value); }
};

template <class T, std::size_t size>
struct Codec<std::array<T, size>> {
    static void read(const Value& value, std::array<T, size>& out, Origin origin) {
        if (value.items().size() != size) value.fail(fmt::format("expected a list of {}", size));
        for (std::size_t i = 0; i < size; ++i) decode(value.items()[i], out[i], origin);
    }
    static Value write(const std::array<T, size>& value) { return detail::write_sequence(value); }
};

template <detail::TextKeyedMap T>
struct Codec<T> {
    static void read(const Value& value, T& out, Origin origin) {
        out.clear();
        for (const auto& [key, item] : value.entries()) decode(item, out[key], origin);
    }
    static Value write(const T& value) {
        std::vector<Value::Entry> entries;
        for (const auto& [key, item] : value) entries.push_back({key, encode(item)});
        return Value::map(std::move(entries));
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void read(const Value& value, Ref<T>& out, Origin origin) {
        auto accepts = [](Entity& entity) { return dynamic_cast<T*>(&entity) != nullptr; };
        out = detail::resolve_entity(value, origin, accepts, typeid(T)).template as<T>();
    }
    static Value write(const Ref<T>& value) { return value.template as<Entity>(); }
};

template <class... Args>
struct Codec<Event<Args...>> {
    static void read(const Value& value, Event<Args...>& out, Origin origin) {
        auto calls = std::make_shared<const Value>(detail::resolve_calls(value, origin));
        if (calls->size() == 0) return out.bound_calls.reset();
        out.bound_calls = calls;
        // The calls last for as long as the event holds them, so binding again replaces them.
        out.add_unowned([weak_calls = std::weak_ptr(calls)](Args... args) {
            const std::array<Value, sizeof...(Args)> arguments{detail::encode_argument(args)...};
            if (const auto held = weak_calls.lock()) detail::make_calls(*held, arguments);
        });
    }
    static Value write(const Event<Args...>& value) { return value.bound_calls ? *value.bound_calls : Value(); }
};

template <detail::Described T>
    requires(!std::is_base_of_v<Entity, T> && !detail::ReadsItself<T>)
struct Codec<T> {
    static void read(const Value& value, T& out, Origin origin) { type_of<T>().apply(&out, value, origin); }
    static Value write(const T& value) { return type_of<T>().read(const_cast<T*>(&value)); }
};

template <detail::ReadsItself T>
struct Codec<T> {
    static void read(const Value& value, T& out, Origin) {
        const auto boxed = value.unbox<T>();
        out = boxed ? *boxed : T::from_data(value);
    }
    static Value write(const T& value) { return Value::box(std::make_shared<T>(value)); }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    using Asset = std::remove_const_t<T>;

    static void read(const Value& value, std::shared_ptr<T>& out, Origin) {
        out = value.unbox<Asset>();
        if (!out && !value.is_none()) out = Asset::from_data(value);
    }
    static Value write(const std::shared_ptr<T>& value) {
        return value ? Value::box(std::const_pointer_cast<Asset>(value)) : Value();
    }
};

}  // namespace engine
