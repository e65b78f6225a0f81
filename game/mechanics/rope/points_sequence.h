#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "game/mechanics/rope/basis3.h"

namespace game {

/// A rope's samples, kept beside its mesh to tell how far a point is from its surface.
class Points_Sequence : public engine::Component {
public:
    std::vector<engine::Vec3> points;
    std::vector<Basis3> bases;
    float radius = 0;

    void assign_points(std::span<const engine::Vec3> new_points, std::span<const Basis3> new_bases);

    /// Negative inside the rope. It also gives the nearest sample, with its frame and its place in the list, 0..1,
    /// which takes at least two samples. Without any, the point and the distance are as large as can be.
    float get_min_distance(engine::Vec3 from, float& t01, engine::Vec3& point, std::optional<Basis3>& basis) const;
};

}  // namespace game
