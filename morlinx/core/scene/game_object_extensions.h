#pragma once

#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/scene/component.h"

/// Searching, layering, destroying and placing scene objects. The headers beside this one add their components, meshes
/// and materials.
namespace zun::GameObjectExtensions {

using ObjectList = std::vector<engine::Ref<engine::Object>>;
using ObjectSet = std::unordered_set<engine::Object*>;

/// A child by name or path. `recursively` goes on to try the same under each child in turn.
engine::Ref<engine::Object> Find(const engine::Object& object, std::string_view pathnameofchild,
                                 bool recursively = false);

/// The first `T` on or under the child that Find gives.
template <class T>
engine::Ref<T> GetComponentInChildren(const engine::Object& object, std::string_view childname,
                                      bool recursively = false) {
    const auto child = Find(object, childname, recursively);
    return child ? child->get_in_children<T>() : engine::Ref<T>();
}

/// Looks on the object, then above it, then below it. `off_if_not_found` deactivates the object when there is none.
template <class T>
engine::Ref<T> GetComponentInNeighborhood(engine::Object& object, bool off_if_not_found = false) {
    engine::Ref<T> found = object.get_in_parents<T>();
    if (!found) found = object.get_in_children<T>();
    if (!found && off_if_not_found) object.set_active(false);
    return found;
}

/// The descendants with this tag, active or not, depth first. The object itself is never one of them.
ObjectList FindObjectsWithTag(const engine::Object& object, std::string_view _tag);
/// Appends them to `ret`.
void GetChildObject(const engine::Object& parent, std::string_view _tag, ObjectList& ret);

/// The object and its active descendants.
ObjectList GetAllChildrenIncludingSelf(engine::Object& object);

ObjectSet GetRootObjectsFromObjectCollection(std::span<const engine::Ref<engine::Object>> objects);
ObjectSet GetRootObjectsFromObjectCollection(const ObjectSet& objects);
/// Those that have no ancestor among the others, in their order.
ObjectList GetParentsFromObjectCollection(std::span<const engine::Ref<engine::Object>> objects);

/// For the object and all below it, active or not. An unknown name changes nothing.
void SetLayer(engine::Object& object, std::string_view layer_name);
/// `alsochildren` reaches the direct children, and with `recursively` everything below them.
void SetLayer(engine::Object& object, int layer, bool alsochildren, bool recursively);
/// Inactive descendants keep their layer.
void SetLayerForEntireHierarchy(engine::Object& object, int layer);
/// Whether the object is on the layer of this name.
bool TestLayer(const engine::Object& object, std::string_view layer_name);

/// These take effect at the end of the frame.
void DestroyAllChildren(engine::Object& object);
void DestroySelf(engine::Object& object);

/// A copy of the same name, with this pose and scale in the world whatever its parent.
engine::Ref<engine::Object> Clone(const engine::Object& object, engine::Vec3 position, engine::Quat rotation,
                                  engine::Vec3 scale, engine::Ref<engine::Object> parent);

/// Turns the object the shortest way until one of its axes points along `destAxis`: 1 is up, 2 forward, any other
/// right.
void AlignAxis(engine::Object& object, engine::Vec3 destAxis, int srcAxisIndex);
/// Sets its scale in the world.
void SetAbsoluteScale(engine::Object& object, engine::Vec3 absoluteScale);
void Rotate(engine::Object& object, engine::Vec3 rotationAxis, float angleInDegrees, engine::Vec3 pivotPoint);

/// The destination's component of exactly the same type, added if need be, given the described fields and then the
/// writable properties of `component`.
engine::Ref<engine::Component> copy_component(engine::Object& destination, engine::Component& component);

template <class T>
engine::Ref<T> CopyComponent(engine::Object& destination, T& component) {
    return copy_component(destination, component).template as<T>();
}

}  // namespace zun::GameObjectExtensions
