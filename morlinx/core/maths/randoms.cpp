#include "morlinx/core/maths/randoms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zun {
namespace {

/// Truncates, and keeps the result between two ints given in either order.
int truncate_between(float value, int a, int b) {
    return static_cast<int>(std::clamp<double>(value, std::min(a, b), std::max(a, b)));
}

}  // namespace

void Randoms::Reset(int seed) {
    m_seed = seed == 0 ? 1 : seed;
    Reset();
}

void Randoms::Reset() {
    const std::uint64_t seed = static_cast<std::uint32_t>(m_seed);
    Reset(seed * m_A_Init, seed * m_B_Init);
}

void Randoms::Reset(std::uint64_t stateA, std::uint64_t stateB) {
    m_stateA = stateA;
    m_stateB = stateB;
}

void Randoms::GetState(int& seed, std::uint64_t& stateA, std::uint64_t& stateB) const {
    seed = m_seed;
    stateA = m_stateA;
    stateB = m_stateB;
}

float Randoms::Next() {
    const std::uint64_t s1 = m_stateA ^ m_stateA << 23;
    const std::uint64_t s0 = m_stateB;
    m_stateA = s0;
    m_stateB = s1 ^ s0 ^ s1 >> 17 ^ s0 >> 26;
    return static_cast<float>(static_cast<double>(m_stateB + s0)) * 0x1p-64f;
}

int Randoms::NextInt() { return truncate_between(Next() * 0x1p31f, 0, std::numeric_limits<int>::max()); }

float Randoms::Next(float min, float max) { return (max - min) * Next() + min; }

int Randoms::Next(int min, int max) {
    if (min == max) return min;
    return truncate_between(Next(static_cast<float>(min), static_cast<float>(max) + 0.999f), min, max);
}

engine::Vec3 Randoms::NextVector() { return {Next(), Next(), Next()}; }

engine::Vec3 Randoms::NextVector(float min, float max) { return {Next(min, max), Next(min, max), Next(min, max)}; }

engine::Vec3 Randoms::NextDirection(engine::Vec3 dir, float minang, float maxang) {
    const engine::Vec3 v = normalized(NextVector());
    const auto [turn, spread, opening] = NextVector();
    const float rim = std::cos(engine::radians(engine::lerp(minang, maxang, opening)));
    const float along = rim + spread * (1 - rim);
    const float across = std::sqrt(1 - along * along);
    const float phi = turn * 2 * engine::pi;
    return v * (across * std::cos(phi)) + cross(dir, v) * (across * std::sin(phi)) + dir * along;
}

}  // namespace zun
