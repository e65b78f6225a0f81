#pragma once

#include "engine/base/math.h"

namespace zun::Maths {

/// 1 over each component; a zero gives an infinity.
constexpr engine::Vec3 Recip(engine::Vec3 v) { return {1 / v.x, 1 / v.y, 1 / v.z}; }
constexpr engine::Vec2 Recip(engine::Vec2 v) { return {1 / v.x, 1 / v.y}; }

/// The remainder that has the sign of `y`.
float Modf(float x, float y);

/// A random point on the unit sphere. Main thread.
engine::Vec3 Rand();
/// A random direction with a length between `min` and `max`. Main thread.
engine::Vec3 Rand(float min, float max);

/// Radians. A cosine that rounding pushed outside [-1, 1] gives 0 or pi.
float SafeAcos(float cosine);

}  // namespace zun::Maths
