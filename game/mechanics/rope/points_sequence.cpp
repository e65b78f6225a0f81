/*
 * Finds a point's distance to a rope's surface by scanning copied samples; it measures to the
 * nearest sample, not to the curve between samples, so denser samples give a closer result.
 */
#include "game/mechanics/rope/points_sequence.h"

#include <algorithm>

#include "engine/scene/describe.h"

namespace game {

ENGINE_TYPE(Points_Sequence);

void Points_Sequence::assign_points(std::span<const engine::Vec3> new_points, std::span<const Basis3> new_bases) {
    points.assign(new_points.begin(), new_points.end());
    bases.assign(new_bases.begin(), new_bases.end());
}

float Points_Sequence::get_min_distance(engine::Vec3 from, float& t01, engine::Vec3& point,
                                        std::optional<Basis3>& basis) const {
    constexpr float largest = std::numeric_limits<float>::max();
    t01 = 0;
    point = engine::Vec3::one * largest;
    basis.reset();
    if (points.empty()) return largest - radius;

    const auto nearest = std::ranges::min_element(points, {}, [&](engine::Vec3 p) { return distance(p, from); });
    const auto index = static_cast<std::size_t>(nearest - points.begin());
    // With five samples and the second one nearest, this is 1 / 4 = 0.25. Of equally near samples,
    // the first is taken.
    t01 = static_cast<float>(index) / static_cast<float>(points.size() - 1);
    point = *nearest;
    if (index < bases.size()) basis = bases[index];
    return distance(point, from) - radius;
}

}  // namespace game
