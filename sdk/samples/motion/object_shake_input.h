#pragma once

#include "engine/base/math.h"

namespace nubo {

/// Tells whether something is being shaken, from its positions at a steady rate.
class ObjectShakeInput {
public:
    bool IsShaking(engine::Vec3 source);
    /// From 0, to 1 for a shake.
    float GetShakeLevel() const { return engine::clamp01(_meanSpeed / _thresholdSpeed); }

private:
    static constexpr float _thresholdSpeed = 1;  ///< Units a call, like the mean.

    engine::Vec3 _previousPos;
    float _meanSpeed = 0;
};

}  // namespace nubo
