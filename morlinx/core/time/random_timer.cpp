#include "morlinx/core/time/random_timer.h"

#include "engine/base/random.h"

namespace zun {

void RandomTimer::Reset() {
    timer.Reset();
    t = 0;
}

bool RandomTimer::Test() {
    if (!timer.Each(t)) return false;
    t = engine::rng().range(min, max);
    return true;
}

}  // namespace zun
