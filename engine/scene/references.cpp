// Finding the objects and components that data names.

#include <charconv>

#include "engine/scene/codec.h"
#include "engine/scene/names.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using detail::ComponentName;

/// The children of the root of the file that the reference was written in: a template's, or else the scene's.
struct Scope {
    // Null when neither the origin nor an object above it is the root of that file.
    Ref<Object> root;
    std::vector<Ref<Object>> members;

    // Climbs from the origin itself and stops at the nearest match, so inside nested templates the
    // file of the reference decides which root counts, not merely the innermost one.
    Scope(const Value& reference, Object& origin) : root(origin) {
        while (root && !root->is_root_of(reference.source().file)) root = root->parent();
        members = root ? root->children() : origin.scene().roots();
    }

    Ref<Object> find(std::string_view path, const Value& reference) const {
        if (path == "/") return root;
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash), rest = slash == path.npos ? "." : path.substr(slash + 1);
        // Direct members come first, and the first with the right name settles the search: if the
        // rest of the path is missing below it, the result is null and nothing deeper is tried.
        for (const Ref<Object>& member : members) {
            if (member->name() == first) return member->find(rest);
        }

        Ref<Object> found;
        // Otherwise the first name may sit at any depth, but only one match is accepted. An object
        // counts only if the rest of the path exists below it, so 'arm/hand' is clear with two
        // arms of which one has a hand.
        for (const Ref<Object>& member : members) {
            member->walk(Inactive::include, [&](Object& object) {
                const Ref<Object> match = object.name() == first ? object.find(rest) : nullptr;
                if (match && found) {
                    reference.fail(fmt::format("'{}' could be {} or {}", path, found->path(), match->path()));
                }
                if (match) found = match;
            });
        }
        return found;
    }
};

Object& object_at(std::string_view path, const Value& reference, Object& origin) {
    // Two slashes search from all root objects, a leading dot starts at the origin, and the rest
    // goes through the scope of the file. A single '/' takes the last route, where it means the
    // root.
    const Ref<Object> found = path.starts_with("//")  ? find_object(path.substr(2), Inactive::include)
                              : path.starts_with('.') ? origin.find(path)
                                                      : Scope(reference, origin).find(path, reference);
    if (!found) reference.fail(fmt::format("there is no object '{}', as seen from {}", path, origin.path()));
    return *found;
}

// The object itself is tried before its components, and among those the lowest index wins. Null
// when nothing fits.
Ref<Entity> fitting_part(Object& object, bool (*accepts)(Entity&)) {
    if (accepts(object)) return object;
    for (int i = 0; i < object.component_count(); ++i) {
        if (accepts(object.component(i))) return object.component(i);
    }
    return {};
}

Ref<Object> owner_of(Ref<Entity> entity) {
    const Ref<Component> component = entity.as<Component>();
    return component ? Ref<Object>(component->object()) : entity.as<Object>();
}

Value read_member(const Value& value, std::string_view name) {
    if (value.kind() == Value::Kind::entity) {
        const Ref<Entity> entity = value.as_entity();
        if (!entity) throw std::runtime_error(fmt::format("an empty handle has no '{}'", name));
        const Ref<Component> component = entity.as<Component>();
        const Instance instance = component ? instance_of(*component) : instance_of(*entity.as<Object>());
        return instance.type->field(name).get(instance.address);
    }
    // Keys come before the built-in names, so a map with a key 'size' yields that entry and not
    // its count.
    if (value.is_map() && value.find(name)) return value[name];
    if (name == "size") return value.size();

    std::size_t index = name.size() == 1 ? std::string_view("xyzw").find(name) : name.npos;
    // from_chars leaves index alone when the name does not start with a number: 'y' keeps 1, '12'
    // becomes 12, and 'foo' stays npos and is refused below.
    std::from_chars(name.data(), name.data() + name.size(), index);
    if (index >= value.size() || value.is_map()) {
        throw std::runtime_error(fmt::format("there is no '{}' in {}", name, value.to_string()));
    }
    if (value.is_list()) return value.items()[index];
    const int axis = static_cast<int>(index);
    return value.size() == 2   ? value.as_vec2()[axis]
           : value.size() == 3 ? value.as_vec3()[axis]
                               : value.as_vec4()[axis];
}

// Searches twice, so that an active object is preferred even when an inactive one with the same
// path comes earlier.
Ref<Object> find_anywhere(std::string_view path) {
    const Ref<Object> active = find_object(path);
    return active ? active : find_object(path, Inactive::include);
}

}  // namespace

std::size_t detail::find_type_separator(std::string_view text) {
    const std::size_t colon = text.find(':');
    // A colon that opens '::' belongs to a type name: 'ns::Type' has no separator, while
    // 'door:ns::Type' splits at 4. Without a colon both searches give npos.
    return colon == text.find("::") ? text.npos : colon;
}

ComponentName ComponentName::parse(std::string_view text, Source source) {
    const std::size_t mark = text.find('#');
    // Ordinals in text start at 1 and nth at 0, so 'Light#2' gives nth 1. With no mark, or no
    // number behind it, nth is 0.
    int ordinal = 1;
    if (mark != text.npos) std::from_chars(text.data() + mark + 1, text.data() + text.size(), ordinal);
    return {&type_named(text.substr(0, mark), source), ordinal - 1};
}

Instance ComponentName::on(Object& object) const {
    if (is_object()) return instance_of(object);
    const Ref<Component> component = component_of_type(object, *type, nth);
    // An Instance without a type tells the caller that the object lacks this component.
    return component ? instance_of(*component) : Instance{};
}

Ref<Object> resolve_object(const Value& reference, Origin origin) {
    if (reference.is_none() || reference.kind() == Value::Kind::entity) return owner_of(reference.as_entity());
    // Text cannot be looked up without an object to start from; the result is then null, not an
    // error.
    if (!origin.object) return {};
    return object_at(reference.as_text(), reference, *origin.object);
}

Ref<Entity> detail::resolve_entity(const Value& reference, Origin origin, bool (*accepts)(Entity&),
                                   const std::type_info& type) {
    Ref<Object> object;
    Ref<Entity> found;
    if (reference.is_none() || reference.kind() == Value::Kind::entity) {
        found = reference.as_entity();
        // A null handle is a valid answer, and a handle that fits is kept. Only a misfit sends the
        // search on to the other parts of the same object.
        if (!found || accepts(*found)) return found;
        object = owner_of(found);
        found = fitting_part(*object, accepts);
    } else {
        if (!origin.object) return {};
        const std::string text = reference.as_text();
        const std::size_t colon = find_type_separator(text);
        object = object_at(std::string_view(text).substr(0, colon), reference, *origin.object);
        if (colon == text.npos) {
            found = fitting_part(*object, accepts);
        } else {
            const auto name = ComponentName::parse(std::string_view(text).substr(colon + 1), reference.source());
            found = component_of_type(*object, *name.type, name.nth);
        }
    }
    // A component named by its type has not been through accepts yet, so the check here covers
    // that route too.
    if (!found || !accepts(*found)) reference.fail(fmt::format("{} has no such {}", object->path(), short_name(type)));
    return found;
}

// Reads text such as 'door:Hinge.angle.x': an optional object, a type, a field, then members one
// by one. The view shrinks from the front as parts are taken, so the steps must keep this order.
Value read_path(std::string_view path) {
    const auto take_name = [&path] {
        const std::string_view name = path.substr(0, path.find('.'));
        // The last name has no dot behind it, so the cut is capped: for 'x' it removes 1
        // character, not 2.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        return name;
    };

    Ref<Object> object;
    if (const std::size_t colon = detail::find_type_separator(path); colon != path.npos) {
        object = find_anywhere(path.substr(0, colon));
        if (!object) throw std::runtime_error(fmt::format("there is no object '{}'", path.substr(0, colon)));
        path.remove_prefix(colon + 1);
    }

    const auto component = ComponentName::parse(take_name(), {});
    const std::string_view field_name = take_name();
    // The type alone is enough for a static field. In the other cases below, instance is replaced
    // by one with an address, or by an empty one that raises the error.
    Instance instance{component.type};
    if (object) {
        instance = component.on(*object);
    } else if (!component.type->field(field_name).is_static) {
        const Ref<Component> first = find_component(*component.type);
        instance = first ? instance_of(*first) : Instance{};
    }
    if (!instance.type) throw std::runtime_error(fmt::format("there is no {}", component.type->name()));

    Value value = instance.type->field(field_name).get(instance.address);
    while (!path.empty()) value = read_member(value, take_name());
    // An entity is given as the name of its object, even when it is a component; a null one gives
    // an empty value.
    if (value.kind() != Value::Kind::entity) return value;
    const Ref<Object> named = owner_of(value.as_entity());
    return named ? Value(named->name()) : Value();
}

}  // namespace engine
