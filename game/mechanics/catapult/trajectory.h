#pragma once

#include <vector>

#include "engine/physics/queries.h"

namespace game {

/// The path of a rock, as far as the first thing in its way. Everything is in the world's space.
struct Trajectory {
    float desired_length = 0;
    float detach_angle_deg = 0;
    float detach_velocity = 0;
    engine::Vec3 gravity;
    engine::Vec3 detach_position;
    engine::Vec3 detach_direction;     ///< Of unit length.
    std::vector<engine::Vec3> points;  ///< Its size is set beforehand; the points are about evenly spaced.
    int used_points_count = 0;         ///< With the start.
    float computed_length = 0;
    float computed_time = 0;  ///< Seconds of flight.

    float sphere_radius = 0;  ///< Without one, nothing is hit.
    engine::Vec3 hit_point;
    engine::Vec3 hit_sphere_pos;  ///< Where the rock's centre is at that moment.
    int hit_index = -1;           ///< Of the point that ends the stretch with the hit; -1 for none.
    engine::RayHit raycast_hit_info;

    static void describe(engine::Describe<Trajectory>& type);

    /// From the launch, works out the points and the hit.
    void compute();
    /// The launch and the path, without the radius and the hit.
    void copy_from(const Trajectory& t);

private:
    void sample_path();
    void find_first_hit();
};

}  // namespace game
