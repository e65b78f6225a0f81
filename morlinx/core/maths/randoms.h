#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace zun {

/// A seedable xorshift128+ generator whose sequence can be saved and resumed. The first draws after a small seed are
/// close to 0.
class Randoms {
public:
    explicit Randoms(int seed) { Reset(seed); }

    /// A seed of 0 counts as 1.
    void Reset(int seed);
    /// Starts the sequence of the current seed again.
    void Reset();
    /// Resumes from the words that GetState gave.
    void Reset(std::uint64_t stateA, std::uint64_t stateB);
    void GetState(int& seed, std::uint64_t& stateA, std::uint64_t& stateB) const;

    /// In [0, 1]: rounding makes about one draw in 2^25 exactly 1.
    float Next();
    /// From 0 to the largest int.
    int NextInt();
    float Next(float min, float max);
    /// Both ends included. Nothing is drawn when they are equal.
    int Next(int min, int max);

    engine::Vec3 NextVector();
    engine::Vec3 NextVector(float min, float max);
    /// A direction near the unit vector `dir`, within a cone of between `minang` and `maxang` degrees. It is not
    /// normalised.
    engine::Vec3 NextDirection(engine::Vec3 dir, float minang, float maxang);

private:
    static constexpr std::uint64_t m_A_Init = 181353;
    static constexpr std::uint64_t m_B_Init = 7;

    int m_seed = 1;
    std::uint64_t m_stateA = 0;
    std::uint64_t m_stateB = 0;
};

}  // namespace zun
