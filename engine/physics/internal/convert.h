#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/math.h"

/// Between our maths and Bullet's. Only numbers cross over: the equations are the same in either handedness.
namespace engine::physics {

inline btVector3 to_bullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bullet(Quat q) {
    q = normalized(q);
    return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bullet(Vec3 position, Quat rotation) {
    return btTransform(to_bullet(rotation), to_bullet(position));
}

inline Vec3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat from_bullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::physics
