#include "game/mechanics/catapult/trajectory.h"

#include <algorithm>

#include "engine/scene/describe.h"

namespace game {
namespace {

constexpr float sample_seconds = 1.0f / 256;

/// A rock with no speed and no gravity would never get to the end of its path.
constexpr float longest_flight_seconds = 60;

/// Where the physics has moved a body in free flight after so many seconds. Each of its steps first changes the speed
/// and then moves by it, so the body runs a little below the ideal curve, by `engine::fall_below_curve`: the path
/// follows the rock as the physics will fly it, and not the ideal curve.
engine::Vec3 flown_to(engine::Vec3 start, engine::Vec3 velocity, engine::Vec3 acceleration, float t) {
    return start + velocity * t + acceleration / 2 * (t * (t + engine::physics_substep));
}

}  // namespace

void Trajectory::describe(engine::Describe<Trajectory>& type) {
    type.field("detach_angle_deg", &Trajectory::detach_angle_deg);
    type.field("detach_velocity", &Trajectory::detach_velocity);
    type.field("detach_position", &Trajectory::detach_position);
    type.field("detach_direction", &Trajectory::detach_direction);
    type.field("hit_point", &Trajectory::hit_point);
    type.field("hit_index", &Trajectory::hit_index);
}

void Trajectory::compute() {
    sample_path();
    find_first_hit();
}

void Trajectory::sample_path() {
    if (points.empty()) points.resize(1);
    const int capacity = static_cast<int>(points.size());
    const float spacing = desired_length / static_cast<float>(capacity);
    const engine::Vec3 velocity = detach_velocity * detach_direction;

    points[0] = detach_position;
    used_points_count = 1;
    computed_length = computed_time = 0;

    engine::Vec3 previous = detach_position;
    float run = 0;  // Since the last stored point.
    while (used_points_count < capacity && computed_length <= desired_length &&
           computed_time < longest_flight_seconds) {
        const float t = computed_time;
        const engine::Vec3 position = flown_to(detach_position, velocity, gravity, t);
        run += distance(position, previous);
        if (run >= spacing || computed_length + run >= desired_length) {
            points[used_points_count++] = position;
            computed_length += std::exchange(run, 0);
            if (used_points_count == capacity) break;
        }
        previous = position;
        computed_time += sample_seconds;
    }
}

void Trajectory::find_first_hit() {
    hit_index = -1;
    raycast_hit_info = {};
    if (sphere_radius <= 0) return;

    for (int j = 1; j < used_points_count; ++j) {
        const engine::Vec3 stretch = points[j] - points[j - 1];
        const engine::Ray ray{points[j - 1], normalized(stretch)};
        if (const auto hit = engine::sphere_cast(ray, sphere_radius, length(stretch))) {
            hit_point = hit->point;
            hit_sphere_pos = ray.at(hit->distance);
            hit_index = j;
            raycast_hit_info = *hit;
            return;
        }
    }
}

void Trajectory::copy_from(const Trajectory& t) {
    desired_length = t.desired_length;
    detach_angle_deg = t.detach_angle_deg;
    detach_velocity = t.detach_velocity;
    gravity = t.gravity;
    detach_position = t.detach_position;
    detach_direction = t.detach_direction;
    used_points_count = std::min(t.used_points_count, static_cast<int>(points.size()));
    std::copy_n(t.points.begin(), used_points_count, points.begin());
    computed_length = t.computed_length;
    computed_time = t.computed_time;
}

}  // namespace game
