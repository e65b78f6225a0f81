#pragma once

#include "engine/base/clock.h"
#include "engine/base/math.h"

namespace nubo {

/// How far a model goes towards its toy in this frame: a tenth of the way, and more the faster the toy moves or turns.
inline float follow_share(engine::Vec3 speed) {
    constexpr float _minInterpolationFactor = 0.1f;
    return length(speed) * engine::Clock::delta() + _minInterpolationFactor;
}

}  // namespace nubo
