#include "morlinx/core/maths/maths.h"

#include <cmath>

#include "engine/base/random.h"

namespace zun::Maths {

float Modf(float x, float y) { return x - std::floor(x / y) * y; }

engine::Vec3 Rand() { return engine::rng().on_unit_sphere(); }

engine::Vec3 Rand(float min, float max) {
    const engine::Vec3 direction = Rand();
    return direction * engine::rng().range(min, max);
}

float SafeAcos(float cosine) { return std::acos(engine::clamp(cosine, -1, 1)); }

}  // namespace zun::Maths
