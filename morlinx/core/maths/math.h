#pragma once

#include <array>
#include <concepts>
#include <type_traits>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace zun::Math {

inline constexpr float Tau = 6.283185f;
inline constexpr float Pi = 3.1415927f;
inline constexpr float e = 2.7182817f;
inline constexpr float Phi = 1.618034f;
inline constexpr float Sq2 = 1.4142135f;

/// `a` is not clamped.
constexpr engine::Color lerp(engine::Color c0, engine::Color c1, float a) { return c0 + (c1 - c0) * a; }

/// The colour that paints make: `ryb` holds the amounts of red, yellow and blue in its first three channels.
engine::Color rgb_from_ryb(engine::Color ryb);

template <std::integral T>
constexpr T Min(T a, T b) {
    return a < b ? a : b;
}
template <std::integral T>
constexpr T Max(T a, T b) {
    return a > b ? a : b;
}

/// The most negative integer of each width maps to itself.
template <class T>
    requires std::is_signed_v<T>
constexpr T Abs(T v) {
    if constexpr (std::integral<T>) {
        return v < 0 ? static_cast<T>(-static_cast<std::make_unsigned_t<T>>(v)) : v;
    } else {
        return v < 0 ? -v : v;
    }
}

/// Second names. They are objects, which macros of the same name (OpenCV has some) leave alone; where such a macro
/// is defined, call them as `(Math::MIN)(a, b)`.
inline constexpr auto MIN = []<std::integral T>(T a, T b) { return Min(a, b); };
inline constexpr auto MAX = []<std::integral T>(T a, T b) { return Max(a, b); };
inline constexpr auto ABS = [](auto v) { return Abs(v); };

constexpr int MinInt(int a, int b) { return Min(a, b); }
constexpr int MaxInt(int a, int b) { return Max(a, b); }
/// `max` wins when it is below `min`.
constexpr int ClampIntIncl(int v, int min, int max) { return Min(Max(v, min), max); }

float smoothstep(float edge0, float edge1, float x);
float smootherstep(float edge0, float edge1, float x);

/// The sine and cosine mapped to [0, 1].
float Sin01(float radiants);
float Cos01(float radiants);

engine::Vec3 Ceil(engine::Vec3 v);
engine::Vec3 Floor(engine::Vec3 v);
std::array<int, 3> CeilToIntArr(engine::Vec3 v);
std::array<int, 3> FloorToIntArr(engine::Vec3 v);
engine::Vec3 Clamp(engine::Vec3 v, float min, float max);
engine::Vec3 Clamp01(engine::Vec3 v);

/// What `x` exceeds its floor by, so never negative.
float Mod1(float x);
/// Mod1, which also stores the floor.
float Modf(float x, float& integral);

constexpr bool are_near(float a, float b, float interval_radius) { return Abs(a - b) < interval_radius; }

/// The golden-ratio sequence in [0, 1), repeating every 625 steps of `x`. `y` has no effect.
float golden_noise(float x, float y);
/// golden_noise at a randomly shifted place. `t` has no effect. Main thread.
float golden_noise_temporal(float x, float y, float t);
/// Hashes of a position, in [0, 1).
float gold_noise2(engine::Vec2 int_coordinate, float seed);
float gold_noise3(engine::Vec3 int_coordinate, float seed);

}  // namespace zun::Math
