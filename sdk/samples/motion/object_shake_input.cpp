#include "sdk/samples/motion/object_shake_input.h"

#include <utility>

namespace nubo {

bool ObjectShakeInput::IsShaking(engine::Vec3 source) {
    constexpr float weight_of_newest = 0.02f;
    _meanSpeed = engine::lerp(_meanSpeed, distance(source, std::exchange(_previousPos, source)), weight_of_newest);
    return _meanSpeed > _thresholdSpeed;
}

}  // namespace nubo
