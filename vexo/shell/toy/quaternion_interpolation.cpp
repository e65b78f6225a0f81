/*
 * Blends two rotations in one of many ways, which `interpolate` picks by an enum value. The type
 * of `t` decides whether `mix` and the slerp templates work in float or double. Sums are held in
 * `QuaternionOf`, since their length need not be 1, and turn into the engine's quaternion on
 * return. The two Euler functions at the end stand apart: one serves the Euler methods, the other
 * removes roll.
 */
#include "vexo/shell/toy/quaternion_interpolation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace vexo {

using engine::Quat;
using engine::Vec3;

template <class Real>
Real QuaternionOf<Real>::length() const {
    return std::sqrt(x * x + y * y + z * z + w * w);
}

template <class Real>
QuaternionOf<Real> QuaternionOf<Real>::normalized() const {
    const Real size = length();
    return {x / size, y / size, z / size, w / size};
}

// The member bodies are here and not in the header, so other files can link against these two
// types only.
template struct QuaternionOf<float>;
template struct QuaternionOf<double>;

namespace {

using Quaternion_f = QuaternionOf<float>;

/// Unlike the engine's, it passes on what is not a number.
Quaternion_f unit(Quaternion_f q) { return q.length() == 0 ? Quaternion_f(Quat::identity) : q.normalized(); }
Quaternion_d unit(Quaternion_d q) { return q.normalized(); }
// An engine quaternion takes the float path, even when it comes from a blend in double precision.
Quat unit(Quat q) { return unit(Quaternion_f(q)); }

Quat reporting_nan(Quat q) {
    if (std::isnan(q.x)) engine::log_info("is nan");
    return q;
}

template <class Real>
QuaternionOf<Real> mix(Quat a, Real weight_a, Quat b, Real weight_b) {
    return QuaternionOf<Real>(a) * weight_a + QuaternionOf<Real>(b) * weight_b;
}

template <class Real>
Quat unguarded_slerp(Quat a, Quat b, Real t) {
    // A dot product that rounding lifts above 1 ends like equal inputs: `acos` gives not a number,
    // which is logged and returned.
    const Real angle = std::acos(Real(dot(a, b)));
    const Real sine = std::sin(angle);
    return reporting_nan(mix(a, std::sin((1 - t) * angle) / sine, b, std::sin(t * angle) / sine));
}

/// Turns `a` towards the part of `b` that is at a right angle to it.
template <class Real>
Quat orthogonal_slerp(Quat a, Quat b, Real t) {
    const QuaternionOf<Real> from(a), to(b);
    const Real cosine = dot(a, b);
    // For nearly equal inputs the part at a right angle is almost zero and has no reliable
    // direction, so a normalised straight blend is used.
    if (cosine > Real(0.9995)) return unit(from + (to - from) * t);
    const Real angle = std::acos(std::clamp<Real>(cosine, -1, 1)) * t;
    // From (0, 0, 0, 1) to (0.707, 0, 0, 0.707) with `t` 0.5, the cosine is 0.707 and the angle 45
    // * 0.5 = 22.5 degrees. The right-angled part is (1, 0, 0, 0), which gives (0.383, 0, 0,
    // 0.924): half of the 90 degree turn.
    return from * std::cos(angle) + unit(to - from * cosine) * std::sin(angle);
}

// Eases each angle by itself, so 350 and 10 would meet at 180 and not at 0.
Quat eulers_lerp(Quat a, Quat b, float t) { return quat_from_eulers(lerp(a.euler(), b.euler(), t)); }

}  // namespace

namespace blend {

Quat lerp(Quat a, Quat b, float t) { return reporting_nan(mix(a, 1 - t, b, t)); }
Quat nlerp(Quat a, Quat b, float t) { return reporting_nan(unit(mix(a, 1 - t, b, t))); }

Quat slerp(Quat a, Quat b, float t) {
    const float cosine = dot(a, b);
    if (std::abs(cosine) >= 1) return a;
    const float angle = std::acos(cosine);
    const float sine = std::sqrt(1 - cosine * cosine);
    if (sine < 0.001f) return mix(a, 0.5f, b, 0.5f);
    return mix(a, std::sin((1 - t) * angle) / sine, b, std::sin(t * angle) / sine);
}

// The qualified name is needed: argument lookup would also find `engine::slerp`.
Quat nslerp(Quat a, Quat b, float t) { return unit(blend::slerp(a, b, t)); }
Quat slerp_jb(Quat a, Quat b, float t) { return orthogonal_slerp(a, b, t); }
Quat slerp_nan(Quat a, Quat b, float t) { return unguarded_slerp(a, b, t); }
Quat nslerp_nan(Quat a, Quat b, float t) { return unit(slerp_nan(a, b, t)); }
Quat lerp_d(Quat a, Quat b, double t) { return reporting_nan(mix(a, 1 - t, b, t)); }
Quat nlerp_d(Quat a, Quat b, double t) { return reporting_nan(unit(mix(a, 1 - t, b, t))); }
Quat slerpnan_d(Quat a, Quat b, double t) { return unguarded_slerp(a, b, t); }
Quat nslerpnan_d(Quat a, Quat b, double t) { return unit(slerpnan_d(a, b, t)); }
Quat slerp_jb_d(Quat a, Quat b, double t) { return orthogonal_slerp(a, b, t); }

}  // namespace blend

// `NONE` ignores `t` and gives the target at once. A number outside the enum, cast or read from
// data, passes the switch and ends as nothing.
std::optional<Quat> interpolate(Quaternion_Interpolation_Method method, Quat a, Quat b, float t) {
    using enum Quaternion_Interpolation_Method;
    switch (method) {
    case NONE: return b;
    case LERP: return blend::lerp(a, b, t);
    case NLERP: return blend::nlerp(a, b, t);
    case SLERP: return blend::slerp(a, b, t);
    case NSLERP: return blend::nslerp(a, b, t);
    case SLERP_JB: return blend::slerp_jb(a, b, t);
    case NSLERP_JB: return unit(blend::slerp_jb(a, b, t));
    case D_LERP: return blend::lerp_d(a, b, t);
    case D_NLERP: return blend::nlerp_d(a, b, t);
    case D_SLERPNAN: return blend::slerpnan_d(a, b, t);
    case D_NSLERPNAN: return blend::nslerpnan_d(a, b, t);
    case D_SLERP_JB: return blend::slerp_jb_d(a, b, t);
    case D_NSLERP_JB: return unit(blend::slerp_jb_d(a, b, t));
    case PLATFORM_LERP: return engine::lerp(a, b, t);
    case PLATFORM_SLERP: return engine::slerp(a, b, t);
    case NPLATFORM_LERP: return unit(engine::lerp(a, b, t));
    case NPLATFORM_SLERP: return unit(engine::slerp(a, b, t));
    case EULERS_LERP: return eulers_lerp(a, b, t);
    case NEULERS_LERP: return unit(eulers_lerp(a, b, t));
    }
    return std::nullopt;
}

Quat quat_from_eulers(Vec3 eulers_deg) {
    // The constant is pi / 360, which halves the angle and turns degrees into radians.
    const Vec3 half = eulers_deg * 0.008726646f;
    const float cx = std::cos(half.x), cy = std::cos(half.y), cz = std::cos(half.z);
    const float sx = std::sin(half.x), sy = std::sin(half.y), sz = std::sin(half.z);
    // This is the product of the turns about y, x and z, with the z angle negated: (0, 0, 90)
    // gives z = -0.707 and w = 0.707.
    return {cy * sx * cz - sy * cx * sz, cy * sx * sz + sy * cx * cz, -(sy * sx * cz + cy * cx * sz),
            cy * cx * cz - sy * sx * sz};
}

Quat quat_zero_z_on_y(Quat q) {
    Vec3 e = q.euler();
    // Angles of (80, 30, 20) become (80, 10, 0). With a roll of 180 the pitch is mirrored as well:
    // (80, 200, 180) becomes (100, 20, 0).
    e.y -= e.z;
    if (e.z > 179 && e.z < 181) {
        engine::log_info("  e = {:.3f} {:.3f} {:.3f}", e.x, e.y, e.z);
        e.x = 180 - e.x;
    }
    e.z = 0;
    engine::log_info("->e = {:.3f} {:.3f} {:.3f}", e.x, e.y, e.z);
    return Quat::from_euler(e);
}

}  // namespace vexo
