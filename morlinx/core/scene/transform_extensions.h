#pragma once

#include <span>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

/// The pose of an object, and switches for the whole tree below it.
namespace zun::TransformExtensions {

/// Sets the flag of every object in the tree, so those that were switched off one by one come back too.
void SetActive(engine::Object& a, bool val);
/// For every object in the tree, active or not. An unknown name changes nothing.
void SetLayer(engine::Object& trans, int layer);
void SetLayer(engine::Object& trans, std::string_view layer_name);

/// Puts it exactly where its parent is.
void Identity(engine::Object& t);
/// Takes the position and rotation in the world, and the local scale.
void CopyFrom(engine::Object& t, const engine::Object& from);
/// The scale is the matrix's diagonal.
void CopyFrom(engine::Object& t, const engine::Mat4& from);
/// Blends positions and rotations in the world; `w` is clamped to [0, 1].
void Lerp(engine::Object& t, const engine::Object& a, const engine::Object& b, float w);
/// Moves it so that the centre of its mesh comes to `p` in its parent, as long as it is neither rotated nor scaled.
void SetLocalCenterPosition(engine::Object& t, engine::Vec3 p);

float Distance(const engine::Object& a, const engine::Object& b);
/// By the positions of their objects; the first wins a tie. Empty when there is none at a finite distance.
engine::Ref<engine::Collider> FindNearest(const engine::Object& t, std::span<const engine::Ref<engine::Collider>> c);

/// Position, rotation and scale in the world, without any shear.
engine::Mat4 GetWorldMatrix(const engine::Object& transform);
/// The pose of `transform` as `referenceTransform` sees it.
engine::Mat4 GetRelativeTransform(const engine::Object& transform, const engine::Object& referenceTransform);

/// The bounds around the corners, mapped from the object's space to the world, and back.
engine::Bounds TransformBounds(const engine::Object& self, const engine::Bounds& bounds);
engine::Bounds InverseTransformBounds(const engine::Object& self, const engine::Bounds& bounds);

/// Its heading on the ground; zero when it looks straight up or down.
engine::Vec3 forwardXZ(const engine::Object& t);
/// Its directions in the world, mapped back into its own scaled space.
engine::Vec3 localForward(const engine::Object& t);
engine::Vec3 localUp(const engine::Object& t);

}  // namespace zun::TransformExtensions
