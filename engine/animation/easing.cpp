/*
 * Maps the elapsed share of a stretch to the share of the way covered; the ends are settled first,
 * so each curve shapes what lies strictly between 0 and 1.
 */
#include "engine/animation/easing.h"

#include <cmath>

#include "engine/base/math.h"

namespace engine {

namespace {

float draw_back(float t) {
    constexpr float pull = 1.7f;  // Reaches -0.1.
    return t * t * ((pull + 1) * t - pull);
}

float spring(float t) { return 1 - (1 - t) * std::exp(-3.8f * t) * std::cos(3.2f * pi * t); }

/// A fall, and two hops that each last half as long as the flight before.
float bounce(float t) {
    const float time = t * 2.5f;
    if (time < 1) return time * time;
    const float half_hop = time < 2 ? 0.5f : 0.25f;
    const float from_top = time - (time < 2 ? 1.5f : 2.25f);
    // At time 1.5 the first hop is at its top, 1 - 0.25 = 0.75; it is back at 1 at time 2.
    return 1 - half_hop * half_hop + from_top * from_top;
}

}  // namespace

float eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::linear: return t;
    case Ease::in: return t * t;
    case Ease::out: return 1 - (1 - t) * (1 - t) * (1 - t);
    // Turned about, the dip below 0 becomes an overshoot to 1.1.
    case Ease::back: return 1 - draw_back(1 - t);
    case Ease::spring: return spring(t);
    case Ease::bounce: return bounce(t);
    case Ease::anticipate: return draw_back(t);
    case Ease::step: return 0;
    case Ease::smooth:
    case Ease::spline: break;
    }
    return t * t * (3 - 2 * t);
}

}  // namespace engine
