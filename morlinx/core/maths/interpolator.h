#pragma once

#include <memory>

#include "engine/base/curve.h"

namespace engine {
template <class T>
class Describe;
}

namespace zun {

/// Eases a linear progress. In data: `{type: Smoothstep}`, or `{type: AnimationCurve, animation_curve: ease_out}`.
struct Interpolator {
    enum class Type { Linear, Smoothstep, Sin, OMCos, Square, Sqrt, AnimationCurve };

    Type type = Type::Linear;
    std::shared_ptr<engine::Curve> animation_curve{};  ///< Shared with plain copies; without one it reads as 0.

    static void describe(engine::Describe<Interpolator>& type);

    /// Takes the type of `f`, and a copy of its curve or none.
    void From(const Interpolator& f);

    /// Only Smoothstep clamps `t`.
    float LinearToType(float t) const;
};

}  // namespace zun
