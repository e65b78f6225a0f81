#include "morlinx/core/maths/interpolator.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "morlinx/core/maths/math.h"

namespace zun {

void Interpolator::describe(engine::Describe<Interpolator>& type) {
    using OptionalCurve = std::optional<engine::Curve>;
    type.field("type", &Interpolator::type);
    type.property(
        "animation_curve",
        [](const Interpolator& self) {
            return self.animation_curve ? OptionalCurve(*self.animation_curve) : std::nullopt;
        },
        [](Interpolator& self, const OptionalCurve& curve) {
            self.animation_curve = curve ? std::make_shared<engine::Curve>(*curve) : nullptr;
        });
}

void Interpolator::From(const Interpolator& f) {
    type = f.type;
    animation_curve = f.animation_curve ? std::make_shared<engine::Curve>(*f.animation_curve) : nullptr;
}

float Interpolator::LinearToType(float t) const {
    switch (type) {
    case Type::Smoothstep: return Math::smoothstep(0, 1, t);
    case Type::Sin: return std::sin(t * Math::Pi * 0.5f);
    case Type::OMCos: return 1 - std::cos(t * Math::Pi * 0.5f);
    case Type::Square: return t * t;
    case Type::Sqrt: return std::sqrt(t);
    case Type::AnimationCurve: return animation_curve ? animation_curve->evaluate(t) : 0;
    default: return t;
    }
}

}  // namespace zun
