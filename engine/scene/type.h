#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/value.h"
#include "engine/scene/component.h"

/// The one registry of what can be set and called by name. Scene files, bound events, animation tracks, messages, the
/// debug console and play scripts all go through it. Types are entered with describe.h.
namespace engine {

class Type;

/// The object from which the references in a value are resolved. Without one they read as empty.
struct Origin {
    Object* object = nullptr;
};

/// Something of a described type, by its address. That is null for reaching static members only.
struct Instance {
    const Type* type = nullptr;
    void* address = nullptr;
};

Instance instance_of(Component& component);
Instance instance_of(Object& object);

namespace detail {

class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual Value get(void* self) const = 0;
    virtual void set(void* self, const Value& value, Origin origin) const = 0;
};

class MethodAccess {
public:
    virtual ~MethodAccess() = default;
    /// With `dry_run`, only reads the arguments.
    virtual void call(void* self, std::span<const Value> arguments, Origin origin, bool dry_run) const = 0;
};

class TypeBuilder;

}  // namespace detail

struct Member {
    std::string name;
    bool is_static = false;

protected:
    /// From the address of an instance of the listing type to that of the base class which declared the member.
    void* declarer(void* address) const;

private:
    friend detail::TypeBuilder;
    std::vector<void* (*)(void*)> upcasts_;
};

struct Field : Member {
    const std::type_info* value_type = nullptr;
    bool is_property = false;  ///< A pair of accessors, and not a data member.
    bool writable = false;
    bool copied = true;  ///< Whether a copy of the object takes its value.
    /// What its numbers count, such as "s", "cm" or "°"; empty for a plain count or ratio.
    std::string unit;
    /// The numbers that content may give it, each of a vector's too: `least` is allowed unless `least_excluded`, and
    /// `most` is.
    double least = -std::numeric_limits<double>::infinity(), most = std::numeric_limits<double>::infinity();
    bool least_excluded = false;

    /// A record reads as a map, an enumeration as its name, a handle as an entity.
    Value get(void* address) const;
    /// Throws a `ContentError` for a value of the wrong kind, or for one that content gives outside its range. A map
    /// sets only the record's fields that it names.
    void set(void* address, const Value& value, Origin origin = {}) const;

    /// Says what a number given to it counts.
    Field& in(std::string_view unit_name) {
        unit = unit_name;
        return *this;
    }
    /// Content that gives it a number outside is refused, with a message that says what is allowed.
    Field& range(double low, double high) {
        least = low;
        most = high;
        return *this;
    }
    Field& at_least(double low) { return range(low, most); }
    Field& at_most(double high) { return range(least, high); }
    /// Above `low`, which itself is refused.
    Field& above(double low) {
        least_excluded = true;
        return range(low, most);
    }
    /// What content may give it, such as "from 0 to 60 s"; empty when it has no unit or range.
    std::string allowed() const;

    /// Keeps it out of copies: it is state, or another view of some other field.
    Field& not_copied() {
        copied = false;
        return *this;
    }

    std::shared_ptr<const detail::FieldAccess> access;
};

struct Method : Member {
    int arity = 0;

    /// Arguments beyond its arity are ignored. A routine that it returns is started on its component.
    void call(void* address, std::span<const Value> arguments = {}, Origin origin = {}) const;
    /// Throws as `call` would for these arguments.
    void check(std::span<const Value> arguments, Origin origin) const;

    std::shared_ptr<const detail::MethodAccess> access;
};

class Type {
public:
    const std::string& name() const { return name_; }
    const std::type_info& id() const { return *id_; }
    /// In bytes.
    std::size_t size() const { return size_; }
    /// True for itself too.
    bool extends(const Type& base) const;

    /// In the order described, those of its bases included.
    std::span<const Field> fields() const { return fields_; }
    std::span<const Method> methods() const { return methods_; }
    const Field* find_field(std::string_view name) const;
    /// Of overloads, the one that takes the most of `argument_count` arguments.
    const Method* find_method(std::string_view name, std::size_t argument_count) const;
    /// Throws a `ContentError` at `source` that says what is allowed.
    const Field& field(std::string_view name, Source source = {}) const;

    /// Sets the fields that a map names, in the order described.
    void apply(void* address, const Value& settings, Origin origin = {}) const;
    /// Every field, as a map.
    Value read(void* address) const;

    /// Null for what is no component, or is abstract.
    std::unique_ptr<Component> create_component() const { return create_component_ ? create_component_() : nullptr; }
    /// A default-constructed plain type; null for any other.
    std::shared_ptr<void> create_record() const { return create_record_ ? create_record_() : nullptr; }
    /// Runs the hooks given to `Describe::on_new_world`.
    void reset_statics() const;

private:
    friend detail::TypeBuilder;
    std::string name_;
    const std::type_info* id_ = nullptr;
    std::size_t size_ = 0;
    std::vector<const Type*> bases_;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
    std::vector<void (*)()> resets_;
    std::unique_ptr<Component> (*create_component_)() = nullptr;
    std::shared_ptr<void> (*create_record_)() = nullptr;
};

/// Among those entered with `ENGINE_TYPE`; null when there is none.
const Type* find_type(std::string_view name);
const Type* find_type(const std::type_info& id);
/// Throws a `ContentError` at `source` that says what is allowed.
const Type& type_named(std::string_view name, Source source = {});
/// Sorted by name.
std::vector<const Type*> all_types();

/// The object's `nth` component of this type, or of one that extends it.
Ref<Component> component_of_type(const Object& object, const Type& type, int nth = 0);
/// The first in the world, preferring those on active objects.
Ref<Component> find_component(const Type& type);

/// Reads "Type.field", from a static field or the first such component, or "Some/Object:Type.field". Further names
/// and indices lead into records, lists and handles; "size" counts a list. Throws when the path leads nowhere.
Value read_path(std::string_view path);

}  // namespace engine
