#pragma once

#include <tuple>

#include "engine/scene/codec.h"

/// Lists what data, animations and scripts may set, read and call. Include it in the source file, not the header:
///
///     void Lantern::describe(engine::Describe<Lantern>& type) {
///         type.field("glow_seconds", &Lantern::glow_seconds).in("s").range(0, 60);
///         type.property("lit", &Lantern::lit);
///         type.method("put_out", &Lantern::put_out);
///     }
///     ENGINE_TYPE(Lantern);
///
/// A number's unit and range stand beside it: content that gives a number outside the range is refused, with a message
/// that says what is allowed. A class that adds nothing to its base needs no `describe`, and a record that is only a
/// field's value no `ENGINE_TYPE`.
namespace engine {

namespace detail {

/// The type in which an argument or a property's value is held on its way.
template <class T>
struct HeldAs {
    using type = T;
};
template <>
struct HeldAs<std::string_view> {
    using type = std::string;
};
template <std::derived_from<Entity> T>
struct HeldAs<T> {
    using type = Ref<T>;
};
template <class T>
using Held = typename HeldAs<std::remove_cvref_t<T>>::type;

template <class Parameter>
decltype(auto) pass(Held<Parameter>& held) {
    if constexpr (std::is_base_of_v<Entity, std::remove_cvref_t<Parameter>>) {
        return *held;
    } else {
        return (held);
    }
}

template <class Result, class... Parameters>
struct Signature {
    static constexpr int arity = sizeof...(Parameters);
};

/// A callable's parameters, without the instance that it works on.
template <class T, class R, class... P>
Signature<R, P...> signature_of(R (*)(P...));
template <class T, class R, class... P>
Signature<R, P...> signature_of(R (*)(T&, P...));
template <class T, class R, class... P>
Signature<R, P...> signature_of(R (*)(const T&, P...));
template <class T, class R, class C, class... P>
Signature<R, P...> signature_of(R (C::*)(P...));
template <class T, class R, class C, class... P>
Signature<R, P...> signature_of(R (C::*)(P...) const);

/// Calls a member function, a function whose first parameter is the instance, or a static one.
template <class T, class Function, class... Args>
decltype(auto) invoke_on(void* self, Function function, Args&&... args) {
    if constexpr (std::is_invocable_v<Function, Args...> && !std::is_member_pointer_v<Function>) {
        return function(std::forward<Args>(args)...);
    } else {
        return std::invoke(function, *static_cast<T*>(self), std::forward<Args>(args)...);
    }
}

/// Turns a lambda without captures into a plain function.
template <class Function>
auto as_pointer(Function function) {
    if constexpr (std::is_class_v<Function>) {
        return +function;
    } else {
        return function;
    }
}

template <class T, class V, class Pointer>
class DataAccess final : public FieldAccess {
public:
    explicit DataAccess(Pointer pointer) : pointer_(pointer) {}
    Value get(void* self) const override { return encode<std::remove_const_t<V>>(target(self)); }
    void set([[maybe_unused]] void* self, const Value& value, Origin origin) const override {
        if constexpr (!std::is_const_v<V>) decode(value, target(self), origin);
    }

private:
    V& target(void* self) const {
        if constexpr (std::is_member_pointer_v<Pointer>) {
            return static_cast<T*>(self)->*pointer_;
        } else {
            return *pointer_;
        }
    }
    Pointer pointer_;
};

/// A data member of a part that the type holds as a member of its own.
template <class T, class V, class Part>
class PartDataAccess final : public FieldAccess {
public:
    PartDataAccess(Part T::* part, V Part::* member) : part_(part), member_(member) {}
    Value get(void* self) const override { return encode<std::remove_const_t<V>>(target(self)); }
    void set([[maybe_unused]] void* self, const Value& value, Origin origin) const override {
        if constexpr (!std::is_const_v<V>) decode(value, target(self), origin);
    }

private:
    V& target(void* self) const { return static_cast<T*>(self)->*part_.*member_; }
    Part T::* part_;
    V Part::* member_;
};

template <class T, class Getter, class Setter>
class PropertyAccess final : public FieldAccess {
public:
    using Result = decltype(invoke_on<T>(nullptr, std::declval<Getter>()));
    using V = Held<Result>;

    PropertyAccess(Getter getter, Setter setter) : getter_(getter), setter_(setter) {}
    Value get(void* self) const override { return encode<V>(V(invoke_on<T>(self, getter_))); }
    void set([[maybe_unused]] void* self, const Value& value, Origin origin) const override {
        if constexpr (!std::is_null_pointer_v<Setter>) {
            V held{};
            if constexpr (Described<V>) held = invoke_on<T>(self, getter_);
            decode(value, held, origin);
            invoke_on<T>(self, setter_, std::move(held));
        }
    }

private:
    Getter getter_;
    Setter setter_;
};

template <class T, class Function, class = decltype(signature_of<T>(std::declval<Function>()))>
class FunctionAccess;

template <class T, class Function, class Result, class... Parameters>
class FunctionAccess<T, Function, Signature<Result, Parameters...>> final : public MethodAccess {
public:
    static constexpr int arity = sizeof...(Parameters);
    static constexpr bool is_static =
        !std::is_member_pointer_v<Function> && std::is_invocable_v<Function, Parameters...>;

    explicit FunctionAccess(Function function) : function_(function) {}

    void call(void* self, std::span<const Value> arguments, Origin origin, bool dry_run) const override {
        call(self, arguments, origin, dry_run, std::index_sequence_for<Parameters...>());
    }

private:
    template <std::size_t... index>
    void call(void* self, [[maybe_unused]] std::span<const Value> arguments, [[maybe_unused]] Origin origin,
              bool dry_run, std::index_sequence<index...>) const {
        [[maybe_unused]] std::tuple<Held<Parameters>...> held{decode<Held<Parameters>>(arguments[index], origin)...};
        if (dry_run) return;
        if constexpr (std::is_same_v<Result, Routine>) {
            static_assert(!is_static, "a routine needs a component to run on");
            static_cast<T*>(self)->start_routine(
                invoke_on<T>(self, function_, pass<Parameters>(std::get<index>(held))...));
        } else {
            static_cast<void>(invoke_on<T>(self, function_, pass<Parameters>(std::get<index>(held))...));
        }
    }

    Function function_;
};

/// The part of `Describe` that does not depend on the type.
class TypeBuilder {
public:
    /// `hook` puts the type's static state back as it was at the start, whenever a `World` is made.
    void on_new_world(void (*hook)()) { type_.resets_.push_back(hook); }

    Type take() { return std::move(type_); }

protected:
    TypeBuilder(const std::type_info& id, std::size_t size, std::unique_ptr<Component> (*create_component)(),
                std::shared_ptr<void> (*create_record)());
    ~TypeBuilder();

    void add_base(const Type& base, void* (*upcast)(void*));
    /// Each takes over `access`.
    Field& add_field(std::string_view name, const FieldAccess* access, const std::type_info& value_type, bool is_static,
                     bool is_property, bool writable);
    void add_method(std::string_view name, const MethodAccess* access, int arity, bool is_static);

private:
    Type type_;
};

bool register_type(std::string_view name, const std::type_info& id, const Type& (*get)());

}  // namespace detail

template <class T>
class Describe : public detail::TypeBuilder {
public:
    Describe() : TypeBuilder(typeid(T), sizeof(T), component_factory(), record_factory()) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) extends<Component>();
    }

    /// Takes over the members of a base class. That of `Component` needs no mention.
    template <class Base>
    void extends() {
        add_base(type_of<Base>(), [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); });
    }

    /// A data member. A file's settings are applied in the order described.
    template <class V, class Owner>
    Field& field(std::string_view name, V Owner::* member) {
        static_assert(!std::is_function_v<V>, "describe accessors with property()");
        return add_field(name, new detail::DataAccess<T, V, V Owner::*>(member), typeid(V), false, false,
                         !std::is_const_v<V>);
    }

    /// A data member of `part`, a member that holds one part of the type, under the type's own name.
    template <class V, class Part, class PartOwner, class Owner>
    Field& field(std::string_view name, Part PartOwner::* part, V Owner::* member) {
        static_assert(!std::is_function_v<V>, "describe accessors with property()");
        return add_field(
            name, new detail::PartDataAccess<T, V, Part>(static_cast<Part T::*>(part), static_cast<V Part::*>(member)),
            typeid(V), false, false, !std::is_const_v<V>);
    }

    /// A static variable.
    template <class V>
    Field& field(std::string_view name, V* variable) {
        static_assert(!std::is_function_v<V>, "describe accessors with property()");
        return add_field(name, new detail::DataAccess<T, V, V*>(variable), typeid(V), true, false, !std::is_const_v<V>);
    }

    /// Each accessor is a member function, a static function, or a lambda that takes the instance first. Without a
    /// setter it is read only; the getter may then be a data member, for state that scripts read and data never sets.
    template <class Getter, class Setter = std::nullptr_t>
    Field& property(std::string_view name, Getter getter, Setter setter = nullptr) {
        using Get = decltype(detail::as_pointer(getter));
        using Access = detail::PropertyAccess<T, Get, decltype(detail::as_pointer(setter))>;
        return add_field(name, new Access(getter, setter), typeid(typename Access::V), std::is_invocable_v<Get>, true,
                         !std::is_null_pointer_v<Setter>);
    }

    /// A member function, a static function, or a lambda that takes the instance first. One name may be given for
    /// different numbers of arguments.
    template <class Function>
    void method(std::string_view name, Function function) {
        using Access = detail::FunctionAccess<T, decltype(detail::as_pointer(function))>;
        add_method(name, new Access(function), Access::arity, Access::is_static);
    }

private:
    static auto component_factory() -> std::unique_ptr<Component> (*)() {
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
            return [] { return std::unique_ptr<Component>(new T()); };
        }
        return nullptr;
    }
    static auto record_factory() -> std::shared_ptr<void> (*)() {
        if constexpr (!std::is_base_of_v<Entity, T> && std::is_default_constructible_v<T>) {
            return []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        return nullptr;
    }
};

template <class T>
const Type& type_of() {
    static const Type type = []<class Declarer>(void (*describe)(Describe<Declarer>&)) {
        Describe<T> builder;
        if constexpr (std::is_same_v<Declarer, T>) {
            describe(builder);
        } else {
            builder.template extends<Declarer>();
        }
        return builder.take();
    }(&T::describe);
    return type;
}

}  // namespace engine

#define ENGINE_JOIN_NOW(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_NOW(a, b)

/// Enters a type in the registry under its own name, without its namespace.
#define ENGINE_TYPE(T) ENGINE_TYPE_NAMED(T, "")

/// For the second of two types of one name.
#define ENGINE_TYPE_NAMED(T, name)                                              \
    [[maybe_unused]] static const bool ENGINE_JOIN(engine_type_, __COUNTER__) = \
        ::engine::detail::register_type(name, typeid(T), &::engine::type_of<T>)
