// How objects come to be: from blueprints, or as copies of live ones.

#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/type.h"

namespace engine::detail {
namespace {

using Twins = std::unordered_map<const Entity*, Entity*>;

/// The value with every handle to an original pointed at its copy.
Value redirected(const Value& value, const Twins& twins) {
    // A handle to something outside the copied tree has no twin and comes back unchanged, so the
    // copy goes on sharing it. Lists and maps are rebuilt item by item, since a handle may lie at
    // any depth, and each keeps its source.
    if (value.kind() == Value::Kind::entity) {
        const auto twin = twins.find(value.as_entity().get());
        return twin == twins.end() ? value : Value(Ref<Entity>(twin->second));
    }
    if (value.is_list()) {
        std::vector<Value> items;
        for (const Value& item : value.items()) items.push_back(redirected(item, twins));
        return Value::list(std::move(items)).with_source(value.source());
    }
    if (value.is_map()) {
        std::vector<Value::Entry> entries;
        for (const auto& [key, item] : value.entries()) entries.push_back({key, redirected(item, twins)});
        return Value::map(std::move(entries)).with_source(value.source());
    }
    return value;
}

// Reads and writes through the fields themselves, skipping those that are static, not writable or
// marked as not copied; these keep what the new component was created with. One field list serves
// both sides, because `copy_tree` creates the copy from the original's own type.
void copy_fields(Component& original, Component& copy, const Twins& twins) {
    const Instance from = instance_of(original), to = instance_of(copy);
    for (const Field& field : from.type->fields()) {
        if (!field.writable || !field.copied || field.is_static) continue;
        field.set(to.address, redirected(field.get(from.address), twins), {&copy.object()});
    }
}

// Fails where the type gives no component, laying the blame on `source`. A copy passes an empty
// source, as no data stands behind it.
std::unique_ptr<Component> create_component(const Type& type, Source source) {
    auto component = type.create_component();
    if (!component) throw ContentError(source, fmt::format("'{}' cannot be put on an object", type.name()));
    return component;
}

}  // namespace

// A parent settles the scene and the starting layer, whatever `scene` says; without one the object
// goes to `scene`, or else to the active scene, on layer 0. The list of siblings owns the object,
// so the reference holds until it is removed from there.
Object& Lifecycle::create_dormant(std::string name, Object* parent, Scene* scene) {
    std::unique_ptr<Object> object(new Object);
    object->name_ = std::move(name);
    object->parent_ = parent;
    object->scene_ = parent ? parent->scene_ : scene ? scene : active_scene;
    object->layer_ = parent ? parent->layer_ : 0;
    auto& siblings = object->siblings();
    return *siblings.emplace_back(std::move(object));
}

// Works depth first and applies no settings, just noting each component beside its own. The notes
// point into the blueprint, which must therefore stay unchanged until `build` has used them.
void Lifecycle::build_tree(const Blueprint& blueprint, Object& object,
                           std::vector<std::pair<Component*, const Value*>>& made) {
    object.tag_ = blueprint.tag;
    object.files_ = blueprint.files;
    // `create_dormant` has already given the parent's layer, which stays where the blueprint names
    // none: under a parent on layer 3 such a child gets 3. It must be set before the children are
    // created, as they inherit it in turn.
    object.layer_ = blueprint.layer.value_or(object.layer_);
    object.active_ = blueprint.active;
    object.local_position_ = blueprint.position;
    object.local_rotation_ = blueprint.rotation;
    object.local_scale_ = blueprint.scale;
    for (const Blueprint::Part& part : blueprint.components) {
        made.emplace_back(&object.attach(create_component(*part.type, part.settings.source())), &part.settings);
    }
    for (const Blueprint& child : blueprint.children) build_tree(child, create_dormant(child.name, &object), made);
}

// Creates every object and component first, then applies the settings, and last calls `on_loaded`.
// A setting can thus refer to an object that comes later in the data, and no `on_loaded` meets a
// component whose settings are still to come.
std::vector<Object*> Lifecycle::build(std::span<const Blueprint> blueprints, Object* parent, Scene* scene) {
    std::vector<Object*> tops;
    std::vector<std::pair<Component*, const Value*>> made;
    try {
        for (const Blueprint& blueprint : blueprints) {
            build_tree(blueprint, *tops.emplace_back(&create_dormant(blueprint.name, parent, scene)), made);
        }
        for (const auto& [component, settings] : made) {
            const Instance instance = instance_of(*component);
            instance.type->apply(instance.address, *settings, {component->object_});
        }
    } catch (...) {
        // Each top joins `tops` before its tree is built, so a half-built one is destroyed too.
        destroy_now(tops);
        throw;
    }
    for (const auto& [component, settings] : made) component->guarded([&] { component->on_loaded(); });
    return tops;
}

void Lifecycle::copy_tree(const Object& original, Object& object, std::vector<std::pair<Entity*, Entity*>>& twins) {
    object.tag_ = original.tag_;
    object.files_ = original.files_;
    object.layer_ = original.layer_;
    object.active_ = original.active_;
    object.local_position_ = original.local_position_;
    object.local_rotation_ = original.local_rotation_;
    object.local_scale_ = original.local_scale_;
    // The first call puts the topmost pair at the front, and the test on the children below relies
    // on that: `front().second` is the copy's top at every depth.
    twins.emplace_back(const_cast<Object*>(&original), &object);
    for (const auto& component : original.components_) {
        twins.emplace_back(component.get(), &object.attach(create_component(component->type(), {})));
    }
    for (const auto& child : original.children_) {
        // A copy may be placed inside its original, and is not part of what is copied.
        if (child.get() != twins.front().second) copy_tree(*child, create_dormant(child->name_, &object), twins);
    }
}

// Fields wait until every twin is known. If A's child B holds a handle to A, the copy of B gets a
// handle to the copy of A, even though A was paired long before B's fields are read.
Object& Lifecycle::copy(const Object& original, Object* parent) {
    Object& top = create_dormant(original.name_, parent);
    try {
        std::vector<std::pair<Entity*, Entity*>> pairs;
        copy_tree(original, top, pairs);
        const Twins twins(pairs.begin(), pairs.end());
        for (const auto& [from, to] : pairs) {
            // The pairs hold objects as well, so that handles to them are redirected, but objects
            // have no fields to copy here. A component's twin was made from the same type, which
            // the static cast relies on.
            if (auto* component = dynamic_cast<Component*>(from)) {
                copy_fields(*component, static_cast<Component&>(*to), twins);
            }
        }
    } catch (...) {
        destroy_now(std::array{&top});
        throw;
    }
    for (Component* component : components_below(std::array{&top})) component->guarded([&] { component->on_loaded(); });
    return top;
}

}  // namespace engine::detail
