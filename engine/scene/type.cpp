/*
 * Keeps the registry of described types and does the work behind setting, reading and calling
 * their members by name. Registration stores only a name, a type id and a getter; the description
 * itself comes from calling that getter. A `TypeBuilder` fills a `Type` with copies of its bases'
 * members followed by its own, each carrying the casts that lead back to its declaring class.
 * Access by name finds the member, checks the value or arguments, converts the address through
 * `declarer` and hands over to the member's `access`.
 */
#include "engine/scene/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/scene/describe.h"
#include "engine/scene/names.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// Filled before `main`, and only read afterwards.
struct Registry {
    struct Entry {
        std::string name;
        const Type& (*get)();
    };

    // The transparent comparison lets a `string_view` be looked up without making a string.
    std::map<std::string, const Type& (*)(), std::less<>> by_name;
    // Keyed by the address of the `type_info`, so a lookup compares identity and not names.
    std::unordered_map<const std::type_info*, Entry> by_id;
};

// Built on first use, so types can register during static initialisation whatever order the source
// files are initialised in.
Registry& registry() {
    static Registry instance;
    return instance;
}

/// A later member of the same name, and arity, replaces an inherited one.
template <class M, class Same>
M& add_or_replace(std::vector<M>& members, M member, Same same) {
    // A replacement keeps the position of the member it replaces, so an overriding field is still
    // applied at its base's place in the order. The returned reference holds only until the vector
    // grows.
    const auto existing = std::ranges::find_if(members, [&](const M& m) { return m.name == member.name && same(m); });
    return existing == members.end() ? members.emplace_back(std::move(member)) : *existing = std::move(member);
}

Field& add_member(std::vector<Field>& fields, Field field) {
    return add_or_replace(fields, std::move(field), [](const Field&) { return true; });
}

// Overloads that differ in arity stand side by side; one with the same name and arity takes the
// place of the earlier one.
void add_member(std::vector<Method>& methods, Method method) {
    const int arity = method.arity;
    add_or_replace(methods, std::move(method), [&](const Method& other) { return other.arity == arity; });
}

}  // namespace

std::string detail::short_name(const std::type_info& id) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view name = demangled ? demangled.get() : id.name();
    // The search stops at the first `<`, so scopes inside template arguments do not count:
    // `a::Box<b::Item>` becomes `Box<b::Item>`.
    const std::size_t scope = name.substr(0, name.find('<')).rfind("::");
    return std::string(scope == name.npos ? name : name.substr(scope + 2));
}

Instance instance_of(Component& component) {
    const Type* type = find_type(typeid(component));
    // The cast to `void*` yields the address of the most derived object, which is what the upcasts
    // of its type start from. A component whose class is not registered is treated as a plain
    // `Component`, with the address of that base.
    return type ? Instance{type, dynamic_cast<void*>(&component)} : Instance{&type_of<Component>(), &component};
}

Instance instance_of(Object& object) { return {&type_of<Object>(), &object}; }

void* Member::declarer(void* address) const {
    if (is_static) return nullptr;
    if (!address) throw std::logic_error(fmt::format("'{}' is not static", name));
    // `add_base` appends one cast per level, the one nearest the declaring class first. For C
    // extending B extending A, a member of A holds B to A and then C to B, so they must run
    // backwards: C to B, then B to A.
    for (auto upcast = upcasts_.rbegin(); upcast != upcasts_.rend(); ++upcast) address = (*upcast)(address);
    return address;
}

Value Field::get(void* address) const { return access->get(declarer(address)); }

std::string Field::allowed() const {
    // A degree sign sits directly against the number and other units follow a space: "at most
    // 90°", but "at most 60 s".
    const std::string after = unit.empty() ? "" : (unit.starts_with("°") ? unit : " " + unit);
    const bool low = std::isfinite(least), high = std::isfinite(most);
    if (low && high && least_excluded) return fmt::format("above {} and at most {}{}", least, most, after);
    if (low && high) return fmt::format("from {} to {}{}", least, most, after);
    if (low) return fmt::format("{} {}{}", least_excluded ? "above" : "at least", least, after);
    if (high) return fmt::format("at most {}{}", most, after);
    return unit.empty() ? "" : fmt::format("in {}", unit);
}

namespace {

// Tells a field that is a single number from one made of several, such as a vector, for which a
// list is a proper value.
bool holds_one_number(const Field& field) {
    static const std::type_info* const numbers[] = {&typeid(float), &typeid(double), &typeid(int), &typeid(unsigned),
                                                    &typeid(std::int64_t)};
    return std::ranges::any_of(numbers, [&](const std::type_info* number) { return *field.value_type == *number; });
}

bool holds_whole_numbers(const Field& field) {
    static const std::type_info* const whole[] = {&typeid(int), &typeid(unsigned), &typeid(std::int64_t)};
    return std::ranges::any_of(whole, [&](const std::type_info* number) { return *field.value_type == *number; });
}

/// Refuses a number outside the field's range, also each of a list, and a text or flag where such a number belongs.
/// The message names what the author wrote: a parameter of a template keeps its own name.
void check_numbers(const Field& field, const Value& value, bool is_item) {
    const auto expected = [&] {
        const std::string allowed = field.allowed();
        return fmt::format("{}{}{}", holds_whole_numbers(field) ? "a whole number" : "a number",
                           allowed.empty() ? "" : " ", allowed);
    };
    if (value.is_number()) {
        const double n = value.as_double();
        // With `above(0)` a 0 is refused, with `at_least(0)` it passes. An unbounded side is
        // infinite and so refuses no finite number.
        if ((field.least_excluded ? n <= field.least : n < field.least) || n > field.most) {
            value.fail(fmt::format("{} must be {}, not {}", value.name_or(field.name), field.allowed(), n));
        }
    } else if (value.is_list()) {
        // Items are checked against the same limits, at any depth of nesting. Marking them as
        // items makes a text or flag among them an error, even when the field itself is not a
        // single number.
        for (const Value& item : value.items()) check_numbers(field, item, true);
    } else if (is_item ? value.is_text() || value.kind() == Value::Kind::boolean
                       : holds_one_number(field) && !value.is_none()) {
        // A lone text given to a field that is not a single number does not get here; it is left
        // to the field's `access` to read.
        value.fail(
            fmt::format("{} must be {}, not '{:.60}'", value.name_or(field.name), expected(), value.to_string()));
    }
}

/// Content's numbers only: those made while the game runs, by animation or scripts, are the code's own business.
void check_range(const Field& field, const Value& value) {
    // A unit alone is enough to have the value checked: any finite number then passes, but a text
    // in place of a single number is refused with the unit named. Values that come from no file
    // skip the check.
    const bool bounded = std::isfinite(field.least) || std::isfinite(field.most);
    if (!value.source().file || (!bounded && field.unit.empty())) return;
    check_numbers(field, value, false);
}

}  // namespace

// Both checks come before the address is used, so a refusal by either leaves the object unchanged.
void Field::set(void* address, const Value& value, Origin origin) const {
    if (!writable) value.fail(fmt::format("'{}' can only be read", name));
    check_range(*this, value);
    access->set(declarer(address), value, origin);
}

void Method::check(std::span<const Value> arguments, Origin origin) const {
    if (std::ssize(arguments) < arity) throw std::logic_error(fmt::format("'{}' takes {} arguments", name, arity));
    // A dry run needs no instance, hence the null address even for a method that is not static.
    access->call(nullptr, arguments, origin, true);
}

void Method::call(void* address, std::span<const Value> arguments, Origin origin) const {
    // The same count is tested in `check`, which therefore throws here; the call below is reached
    // only with enough arguments.
    if (std::ssize(arguments) < arity) check(arguments, origin);
    access->call(declarer(address), arguments, origin, false);
}

// Types are compared by address, and the search goes up through each base in turn, so indirect
// bases count too.
bool Type::extends(const Type& base) const {
    return this == &base || std::ranges::any_of(bases_, [&](const Type* own) { return own->extends(base); });
}

const Field* Type::find_field(std::string_view name) const {
    const auto found = std::ranges::find(fields_, name, &Field::name);
    return found == fields_.end() ? nullptr : &*found;
}

const Method* Type::find_method(std::string_view name, std::size_t argument_count) const {
    const Method* best = nullptr;
    for (const Method& method : methods_) {
        if (method.name != name || std::cmp_greater(method.arity, argument_count)) continue;
        // With overloads of arity 0 and 2, one argument picks the first and three pick the second.
        // The result is null when each overload of that name needs more than was given.
        if (!best || method.arity > best->arity) best = &method;
    }
    return best;
}

const Field& Type::field(std::string_view name, Source source) const {
    if (const Field* found = find_field(name)) return *found;
    std::vector<std::string_view> names;
    for (const Field& known : fields_) names.push_back(known.name);
    throw ContentError(source, fmt::format("{} has no field '{}'{}", name_, name, suggest(name, names)));
}

void Type::apply(void* address, const Value& settings, Origin origin) const {
    // This pass only looks the names up, so that an unknown one throws before any field is set.
    // The second pass follows the order of `fields_` and not that of the map, so a field may rely
    // on those described before it.
    for (const auto& [name, value] : settings.entries()) field(name, value.source());
    for (const Field& field : fields_) {
        if (const Value* value = settings.find(field.name)) field.set(address, *value, origin);
    }
}

Value Type::read(void* address) const {
    // What cannot be set is left out, so that the map can be applied again.
    std::vector<Value::Entry> entries;
    for (const Field& field : fields_) {
        if (field.writable && field.copied) entries.push_back({field.name, field.get(address)});
    }
    return Value::map(std::move(entries));
}

// A base's hooks are not run from here, since `add_base` copies only fields and methods. They run
// when the base itself is reset.
void Type::reset_statics() const {
    for (const auto reset : resets_) reset();
}

const Type* find_type(std::string_view name) {
    const auto found = registry().by_name.find(name);
    // Calls the stored getter, so a type's description is asked for at lookup and not at
    // registration.
    return found == registry().by_name.end() ? nullptr : &found->second();
}

const Type* find_type(const std::type_info& id) {
    const auto found = registry().by_id.find(&id);
    return found == registry().by_id.end() ? nullptr : &found->second.get();
}

const Type& type_named(std::string_view name, Source source) {
    if (const Type* type = find_type(name)) return *type;
    std::vector<std::string_view> names;
    for (const auto& [known, get] : registry().by_name) names.push_back(known);
    throw ContentError(source, fmt::format("unknown component '{}'{}", name, suggest(name, names)));
}

std::vector<const Type*> all_types() {
    std::vector<const Type*> types;
    for (const auto& [name, get] : registry().by_name) types.push_back(&get());
    return types;
}

Ref<Component> component_of_type(const Object& object, const Type& type, int nth) {
    for (int i = 0; i < object.component_count(); ++i) {
        // `nth` counts down only on a match, because `&&` skips the decrement otherwise: with 1,
        // the first match lowers it to 0 and the second is returned. A negative `nth` finds
        // nothing.
        if (object.component(i).type().extends(type) && nth-- == 0) return object.component(i);
    }
    return {};
}

Ref<Component> find_component(const Type& type) {
    Ref<Component> found;
    // The first pass leaves out inactive objects, so an active one wins even if an inactive one
    // comes earlier in the tree. The second pass runs only when the first found nothing.
    for (const Inactive inactive : {Inactive::skip, Inactive::include}) {
        for (const Ref<Object>& root : root_objects()) {
            root->walk(inactive, [&](Object& object) {
                // The callback cannot end the walk, so this test keeps the first match from being
                // overwritten by later ones.
                if (!found) found = component_of_type(object, type);
            });
            if (found) return found;
        }
    }
    return found;
}

namespace detail {

TypeBuilder::TypeBuilder(const std::type_info& id, std::size_t size, std::unique_ptr<Component> (*create_component)(),
                         std::shared_ptr<void> (*create_record)()) {
    const auto entry = registry().by_id.find(&id);
    // A registered type keeps the name it was entered under; any other described type, such as a
    // plain record, gets its short C++ name.
    type_.name_ = entry == registry().by_id.end() ? short_name(id) : entry->second.name;
    type_.id_ = &id;
    type_.size_ = size;
    type_.create_component_ = create_component;
    type_.create_record_ = create_record;
}

TypeBuilder::~TypeBuilder() = default;

// Must run before the type's own members are added: the later of two equal members wins, so a base
// added afterwards would replace what the type overrides. The copies share the base's `access`
// object.
void TypeBuilder::add_base(const Type& base, void* (*upcast)(void*)) {
    type_.bases_.push_back(&base);
    for (Field field : base.fields_) {
        field.upcasts_.push_back(upcast);
        add_member(type_.fields_, std::move(field));
    }
    for (Method method : base.methods_) {
        method.upcasts_.push_back(upcast);
        add_member(type_.methods_, std::move(method));
    }
}

// Takes ownership of `access`. The reference it returns is for setting the unit and range straight
// away; adding another field may move the vector's contents and leave it dangling.
Field& TypeBuilder::add_field(std::string_view name, const FieldAccess* access, const std::type_info& value_type,
                              bool is_static, bool is_property, bool writable) {
    Field field;
    field.access.reset(access);
    field.name = name;
    field.is_static = is_static;
    field.value_type = &value_type;
    field.is_property = is_property;
    field.writable = writable;
    return add_member(type_.fields_, std::move(field));
}

void TypeBuilder::add_method(std::string_view name, const MethodAccess* access, int arity, bool is_static) {
    Method method;
    method.access.reset(access);
    method.name = name;
    method.is_static = is_static;
    method.arity = arity;
    add_member(type_.methods_, std::move(method));
}

bool register_type(std::string_view given_name, const std::type_info& id, const Type& (*get)()) {
    const std::string name = given_name.empty() ? short_name(id) : std::string(given_name);
    // A name must be unique, as content refers to types by it. This runs before `main`, where no
    // caller could catch an exception, so a clash prints its message and aborts.
    if (!registry().by_name.emplace(name, get).second) {
        fmt::print(stderr, "Two types are registered as '{}': give one another name with ENGINE_TYPE_NAMED\n", name);
        std::abort();
    }
    // If the same class is entered again under another name, both names find it, but its first
    // name stays the one used for its description. The result is then false.
    return registry().by_id.emplace(&id, Registry::Entry{name, get}).second;
}

}  // namespace detail
}  // namespace engine
