#include "morlinx/core/maths/math.h"

#include <cmath>

#include "engine/base/random.h"

namespace zun::Math {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Vec3 gold_point{0.16180341f, 0.31415927f, 0.27182817f};

float tangent_hash(float distance) { return Mod1(std::tan(distance) * Sq2 * 10000); }

std::array<int, 3> to_ints(Vec3 v) { return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z)}; }

}  // namespace

Color rgb_from_ryb(Color ryb) {
    constexpr Color orange{1, 0.5f, 0}, blue{0.163f, 0.373f, 0.6f}, purple{0.5f, 0, 0.5f}, green{0, 0.66f, 0.2f},
        dark_brown{0.2f, 0.094f, 0};
    const auto [r, y, b] = Clamp01({ryb.r, ryb.g, ryb.b});
    const Color without_yellow = Math::lerp(Math::lerp(Color::white, Color::red, r), Math::lerp(blue, purple, r), b);
    const Color with_yellow = Math::lerp(Math::lerp(Color::yellow, orange, r), Math::lerp(green, dark_brown, r), b);
    return Math::lerp(without_yellow, with_yellow, y);
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = engine::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float smootherstep(float edge0, float edge1, float x) {
    const float t = engine::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * t * (t * (6 * t - 15) + 10);
}

float Sin01(float radiants) { return std::sin(radiants) * 0.5f + 0.5f; }
float Cos01(float radiants) { return std::cos(radiants) * 0.5f + 0.5f; }

Vec3 Ceil(Vec3 v) { return {std::ceil(v.x), std::ceil(v.y), std::ceil(v.z)}; }
Vec3 Floor(Vec3 v) { return {std::floor(v.x), std::floor(v.y), std::floor(v.z)}; }
std::array<int, 3> CeilToIntArr(Vec3 v) { return to_ints(Ceil(v)); }
std::array<int, 3> FloorToIntArr(Vec3 v) { return to_ints(Floor(v)); }

Vec3 Clamp(Vec3 v, float min, float max) {
    return {engine::clamp(v.x, min, max), engine::clamp(v.y, min, max), engine::clamp(v.z, min, max)};
}
Vec3 Clamp01(Vec3 v) { return Clamp(v, 0, 1); }

float Mod1(float x) { return x - std::floor(x); }

float Modf(float x, float& integral) {
    integral = std::floor(x);
    return x - integral;
}

float golden_noise(float x, float /*y*/) {
    constexpr float period = 625, step = 0.618034f;
    float n = std::fmod(std::trunc(x), period);
    if (n < 0) n += period;
    float r = step;
    for (; n >= 0; --n) r = Mod1(r + step);
    return r;
}

float golden_noise_temporal(float x, float y, float /*t*/) {
    const auto shift = [] { return static_cast<float>(64 * engine::rng().range(-1, 1)); };
    x += shift();
    y += shift();
    return golden_noise(x, y);
}

float gold_noise2(engine::Vec2 int_coordinate, float seed) {
    return tangent_hash(distance(int_coordinate * (seed + gold_point.x), gold_point.xy()));
}

float gold_noise3(Vec3 int_coordinate, float seed) {
    return tangent_hash(distance(int_coordinate * (seed + gold_point.x), gold_point));
}

}  // namespace zun::Math
