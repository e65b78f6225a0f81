#pragma once

#include <optional>

#include "engine/base/math.h"

namespace vexo {

/// The ways to ease a rotation towards its target. A leading N normalises the result, and D works in double precision.
enum class Quaternion_Interpolation_Method {
    NONE,
    LERP,
    NLERP,
    SLERP,
    NSLERP,
    SLERP_JB,
    NSLERP_JB,
    D_LERP,
    D_NLERP,
    D_SLERPNAN,
    D_NSLERPNAN,
    D_SLERP_JB,
    D_NSLERP_JB,
    PLATFORM_LERP,
    PLATFORM_SLERP,
    NPLATFORM_LERP,
    NPLATFORM_SLERP,
    EULERS_LERP,
    NEULERS_LERP,
};

/// A quaternion as four numbers to compute with, which need not make a rotation.
template <class Real>
struct QuaternionOf {
    Real x = 0, y = 0, z = 0, w = 0;

    QuaternionOf() = default;
    QuaternionOf(Real x, Real y, Real z, Real w) : x(x), y(y), z(z), w(w) {}
    explicit QuaternionOf(engine::Quat q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

    Real length() const;
    QuaternionOf normalized() const;
    void Normalize() { *this = normalized(); }
    operator engine::Quat() const { return {float(x), float(y), float(z), float(w)}; }

    QuaternionOf operator+(QuaternionOf b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    QuaternionOf operator-(QuaternionOf b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    QuaternionOf operator*(Real s) const { return {x * s, y * s, z * s, w * s}; }
};
using Quaternion_d = QuaternionOf<double>;

/// From `a` towards `b` by the factor `t`; nothing for a value that names no method.
std::optional<engine::Quat> interpolate(Quaternion_Interpolation_Method method, engine::Quat a, engine::Quat b,
                                        float t);

/// None of these takes the short way round or clamps `t`. Those named "nan" divide by zero when `a` equals `b`.
namespace blend {
engine::Quat lerp(engine::Quat a, engine::Quat b, float t);
engine::Quat nlerp(engine::Quat a, engine::Quat b, float t);
engine::Quat slerp(engine::Quat a, engine::Quat b, float t);
engine::Quat nslerp(engine::Quat a, engine::Quat b, float t);
engine::Quat slerp_jb(engine::Quat a, engine::Quat b, float t);
engine::Quat slerp_nan(engine::Quat a, engine::Quat b, float t);
engine::Quat nslerp_nan(engine::Quat a, engine::Quat b, float t);
engine::Quat lerp_d(engine::Quat a, engine::Quat b, double t);
engine::Quat nlerp_d(engine::Quat a, engine::Quat b, double t);
engine::Quat slerpnan_d(engine::Quat a, engine::Quat b, double t);
engine::Quat nslerpnan_d(engine::Quat a, engine::Quat b, double t);
engine::Quat slerp_jb_d(engine::Quat a, engine::Quat b, double t);
}  // namespace blend

/// The conversion that the Euler methods use. Its order of turns is not the engine's.
engine::Quat quat_from_eulers(engine::Vec3 eulers_deg);

/// Folds the roll into the yaw: a magnet that points straight down cannot tell the two apart.
engine::Quat quat_zero_z_on_y(engine::Quat q);

}  // namespace vexo
