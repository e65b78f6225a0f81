#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// A small generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}

    std::uint64_t bits();
    /// In [0, 1).
    float value();
    float range(float low, float high);
    /// In [low, high); `low` when that is empty.
    int range(int low, int high);
    Vec3 on_unit_sphere();
    Vec3 in_unit_sphere();
    Vec2 in_unit_circle();
    Quat rotation();

private:
    std::uint64_t state_;
};

/// The program's generator, seeded once at the start. Main thread.
Random& rng();

}  // namespace engine
