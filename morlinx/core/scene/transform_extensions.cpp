#include "morlinx/core/scene/transform_extensions.h"

#include "engine/scene/layers.h"
#include "morlinx/core/maths/matrix_extensions.h"

namespace zun::TransformExtensions {

using engine::Bounds;
using engine::Mat4;
using engine::Object;
using engine::Vec3;

void SetActive(Object& a, bool val) {
    a.set_active(val);
    for (const engine::Ref<Object>& child : a.children()) {
        if (child) SetActive(*child, val);
    }
}

void SetLayer(Object& trans, int layer) {
    trans.walk(engine::Inactive::include, [layer](Object& each) { each.set_layer(layer); });
}

void SetLayer(Object& trans, std::string_view layer_name) {
    if (const auto layer = engine::find_layer(layer_name)) SetLayer(trans, *layer);
}

void Identity(Object& t) {
    t.set_local_scale(Vec3::one);
    t.set_local_position(Vec3::zero);
    t.set_local_rotation(engine::Quat::identity);
}

void CopyFrom(Object& t, const Object& from) {
    t.set_pose(from.position(), from.rotation());
    t.set_local_scale(from.local_scale());
}

void CopyFrom(Object& t, const Mat4& from) {
    t.set_pose(Matrix4x4Extensions::GetTranslation(from), Matrix4x4Extensions::GetRotation(from));
    t.set_local_scale(Matrix4x4Extensions::GetSignedXYZScale(from));
}

void Lerp(Object& t, const Object& a, const Object& b, float w) {
    t.set_pose(lerp(a.position(), b.position(), w), lerp(a.rotation(), b.rotation(), w));
}

float Distance(const Object& a, const Object& b) { return distance(a.position(), b.position()); }

Mat4 GetWorldMatrix(const Object& transform) {
    return Mat4::from_pose(transform.position(), transform.rotation(), transform.world_scale());
}

Mat4 GetRelativeTransform(const Object& transform, const Object& referenceTransform) {
    return referenceTransform.world_to_local() * transform.local_to_world();
}

Bounds TransformBounds(const Object& self, const Bounds& bounds) { return bounds.transformed(self.local_to_world()); }

Bounds InverseTransformBounds(const Object& self, const Bounds& bounds) {
    return bounds.transformed(self.world_to_local());
}

Vec3 forwardXZ(const Object& t) { return normalized(t.forward() * Vec3{1, 0, 1}); }

Vec3 localForward(const Object& t) { return t.world_to_local().transform_vector(t.forward()); }

Vec3 localUp(const Object& t) { return t.world_to_local().transform_vector(t.up()); }

}  // namespace zun::TransformExtensions
