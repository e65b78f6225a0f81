#include "morlinx/core/scene/game_object_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/layers.h"
#include "engine/scene/template.h"
#include "engine/scene/type.h"
#include "morlinx/core/maths/maths.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace zun::GameObjectExtensions {

using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

namespace {

Ref<engine::Component> find_exactly(const Object& object, const std::type_info& type) {
    for (int i = 0; i < object.component_count(); ++i) {
        engine::Component& component = object.component(i);
        if (typeid(component) == type) return component;
    }
    return {};
}

}  // namespace

Ref<Object> Find(const Object& object, std::string_view pathnameofchild, bool recursively) {
    Ref<Object> found = object.find(pathnameofchild);
    for (int i = 0; recursively && !found && i < object.child_count(); ++i) {
        found = Find(object.child(i), pathnameofchild, true);
    }
    return found;
}

ObjectList FindObjectsWithTag(const Object& object, std::string_view _tag) {
    ObjectList found;
    GetChildObject(object, _tag, found);
    return found;
}

void GetChildObject(const Object& parent, std::string_view _tag, ObjectList& ret) {
    for (const Ref<Object>& child : parent.children()) {
        if (child->tag() == _tag) ret.push_back(child);
        GetChildObject(*child, _tag, ret);
    }
}

ObjectList GetAllChildrenIncludingSelf(Object& object) {
    ObjectList all{object};
    for (const Ref<Object>& child : object.children()) {
        child->walk(engine::Inactive::skip, [&all](Object& descendant) { all.push_back(descendant); });
    }
    return all;
}

ObjectSet GetRootObjectsFromObjectCollection(std::span<const Ref<Object>> objects) {
    ObjectSet roots;
    for (const Ref<Object>& object : objects) roots.insert(&object->root());
    return roots;
}

ObjectSet GetRootObjectsFromObjectCollection(const ObjectSet& objects) {
    return GetRootObjectsFromObjectCollection(ObjectList(objects.begin(), objects.end()));
}

ObjectList GetParentsFromObjectCollection(std::span<const Ref<Object>> objects) {
    ObjectList topmost;
    for (const Ref<Object>& object : objects) {
        const auto is_above = [&object](const Ref<Object>& other) {
            return other != object && object->is_within(*other);
        };
        if (std::ranges::none_of(objects, is_above)) topmost.push_back(object);
    }
    return topmost;
}

void SetLayer(Object& object, std::string_view layer_name) { TransformExtensions::SetLayer(object, layer_name); }

void SetLayer(Object& object, int layer, bool alsochildren, bool recursively) {
    object.set_layer(layer);
    if (!alsochildren) return;
    for (const Ref<Object>& child : object.children()) SetLayer(*child, layer, recursively, recursively);
}

void SetLayerForEntireHierarchy(Object& object, int layer) {
    for (const Ref<Object>& each : GetAllChildrenIncludingSelf(object)) each->set_layer(layer);
}

bool TestLayer(const Object& object, std::string_view layer_name) {
    return engine::find_layer(layer_name) == object.layer();
}

void DestroyAllChildren(Object& object) {
    object.walk(engine::Inactive::include, [&object](Object& each) {
        if (&each != &object) DestroySelf(each);
    });
}

void DestroySelf(Object& object) { engine::destroy(Ref(object)); }

Ref<Object> Clone(const Object& object, Vec3 position, Quat rotation, Vec3 scale, Ref<Object> parent) {
    const Ref<Object> copy = engine::instantiate(object, {.position = position, .rotation = rotation});
    copy->set_local_scale(scale);
    copy->set_parent(parent);
    return copy;
}

void AlignAxis(Object& object, Vec3 destAxis, int srcAxisIndex) {
    const Vec3 source = srcAxisIndex == 2 ? object.forward() : srcAxisIndex == 1 ? object.up() : object.right();
    const Vec3 target = normalized(destAxis);
    const float cosine = dot(target, source);
    if (target == Vec3::zero || std::abs(cosine - 1) < 1e-5f) return;

    const Vec3 axis = normalized(cross(source, target));
    const Quat turn = axis == Vec3::zero ? Quat::from_angle_axis(180, perpendicular(source))
                                         : Quat::from_angle_axis(engine::degrees(Maths::SafeAcos(cosine)), axis);
    object.set_rotation(turn * object.rotation());
}

void SetAbsoluteScale(Object& object, Vec3 absoluteScale) {
    const Ref<Object> parent = object.parent();
    if (!parent) return object.set_local_scale(absoluteScale);

    const int place = object.sibling_index();
    object.set_parent({});
    object.set_local_scale(absoluteScale);
    object.set_parent(parent);
    object.set_sibling_index(place);
}

void Rotate(Object& object, Vec3 rotationAxis, float angleInDegrees, Vec3 pivotPoint) {
    object.rotate_around(pivotPoint, rotationAxis, angleInDegrees);
}

Ref<engine::Component> copy_component(Object& destination, engine::Component& component) {
    Ref<engine::Component> copy = find_exactly(destination, typeid(component));
    if (!copy) copy = destination.add(component.type());

    const engine::Instance from = engine::instance_of(component), to = engine::instance_of(*copy);
    for (const bool properties : {false, true}) {
        for (const engine::Field& field : from.type->fields()) {
            if (field.is_property != properties || field.is_static || !field.writable || !field.copied) continue;
            if (!field.is_property || field.name != "name")
                field.set(to.address, field.get(from.address), {&destination});
        }
    }
    return copy;
}

}  // namespace zun::GameObjectExtensions
