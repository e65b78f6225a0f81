/*
 * Draws random numbers and shapes from one 64-bit state that `bits` advances. Everything else is
 * built on `bits`, so each draw moves the sequence on, and changing the number or order of draws
 * changes all later results for a seed.
 */
#include "engine/base/random.h"

#include <cmath>

namespace engine {

// SplitMix64.
std::uint64_t Random::bits() {
    std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

// The top 24 bits fill a float's precision exactly, so the largest result is 1 - 2^-24 and
// rounding never reaches 1.
float Random::value() { return static_cast<float>(bits() >> 40) * 0x1p-24f; }

float Random::range(float low, float high) { return lerp(low, high, value()); }

int Random::range(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the distance between two ints can overflow an `int`. For 3 and 7 the
    // count is 4, giving 3 to 6.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(bits() % count));
}

Vec3 Random::on_unit_sphere() {
    // Equal bands of height cover equal areas of a sphere, so an even height gives evenly spread
    // points.
    const float height = range(-1.0f, 1.0f), angle = range(0.0f, 2 * pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Vec3 Random::in_unit_sphere() {
    const Vec3 direction = on_unit_sphere();
    // Volume grows with the cube of the radius; without the cube root the points would crowd at
    // the centre.
    return direction * std::cbrt(value());
}

Vec2 Random::in_unit_circle() {
    const float angle = range(0.0f, 2 * pi);
    // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(value());
}

Quat Random::rotation() {
    const Quat aim = Quat::look_rotation(on_unit_sphere());
    // The roll about the forward axis is applied before the aim, so it does not alter the
    // direction chosen.
    return aim * Quat::from_angle_axis(range(0.0f, 360.0f), Vec3::forward);
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace engine
