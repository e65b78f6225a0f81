#pragma once

#include <cmath>

#include "engine/base/math.h"
#include "morlinx/core/maths/math.h"

namespace zun {

/// Pulls `value` towards `target_value` with a damped oscillation.
///
/// Set the frequency, the reduction, its duration and `_h`, call update_parameters(), then update() once a step.
template <class T>
struct SpringOf {
    T value{};
    T velocity{};
    T target_value{};
    float oscillation_frequency = 0;  ///< Oscillations a second; above 0.
    float oscillation_reduction = 0;  ///< What the amplitude shrinks to over the duration; between 0 and 1.
    float _zeta = 0;                  ///< The damping ratio.
    float _omega = 0;                 ///< Radians a second.
    float _h = 0;                     ///< Seconds a step.

    void update() { update(_zeta, _omega, _h); }

    /// One implicit Euler step, which is stable at any step length.
    void update(float zeta, float omega, float h) {
        const float f = 1 + 2 * h * zeta * omega;
        const float hoo = h * omega * omega;
        const float hhoo = h * hoo;
        const float det_inv = 1 / (f + hhoo);
        const T x = value;
        value = (f * x + h * velocity + hhoo * target_value) * det_inv;
        velocity = (velocity + hoo * (target_value - x)) * det_inv;
    }

protected:
    void derive_parameters(float duration) {
        _omega = oscillation_frequency * Math::Tau;
        _zeta = std::log(oscillation_reduction) / -(_omega * duration);
    }
};

struct Spring : SpringOf<float> {
    float time_duration = 0;  ///< Seconds over which the reduction applies; above 0.

    void update_parameters() { derive_parameters(time_duration); }
};

struct Spring_V3 : SpringOf<engine::Vec3> {
    float oscillation_reduction_timer = 0;  ///< Seconds over which the reduction applies; above 0.

    void update_parameters() { derive_parameters(oscillation_reduction_timer); }
};

/// It can carry the four components of a quaternion, which it never normalises.
struct Spring_V4 : SpringOf<engine::Vec4> {
    float oscillation_reduction_timer = 0;  ///< Seconds over which the reduction applies; above 0.

    void update_parameters() { derive_parameters(oscillation_reduction_timer); }

    static engine::Quat quaternion_from_v4(engine::Vec4 v4) { return {v4.x, v4.y, v4.z, v4.w}; }
    static engine::Vec4 v4_from_quaternion(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }

    engine::Quat value_as_quaternion() const { return quaternion_from_v4(value); }
    engine::Quat target_value_as_quaternion() const { return quaternion_from_v4(target_value); }
    void set_value(engine::Quat q) { value = v4_from_quaternion(q); }
    void set_target_value(engine::Quat q) { target_value = v4_from_quaternion(q); }
};

}  // namespace zun
