/*
 * Turns a load into a launch, and the launch into a path with its first hit. aim() takes angle and
 * speed from the curves, start and heading from the rig, and leaves the rest to
 * Trajectory::compute(). The live preview and the developers' sweep share it, but the sweep works
 * on copies and leaves the live trajectory alone. A trajectory goes through init_trajectory()
 * beforehand, because its number of slots limits the number of points, and a path of one point has
 * no stretch that could hit anything.
 */
#include <cmath>

#include "engine/render/line_renderer.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"

namespace game {
namespace {

/// The developers' sweep: loads from 0 to 1.01, and headings from 10 degrees left to 10 right.
constexpr int sweep_loads = 102, sweep_headings = 41;
constexpr float sweep_load_step = 0.01f, sweep_heading_step = 0.5f;

}  // namespace

void Catapult::init_trajectory(Trajectory& t) const {
    // A length of 10 with 3 points per unit gives 30 slots. There is at least one, for the start
    // of the path.
    const float count = std::ceil(trajectory_length * trajectory_points_per_length);
    t.points.assign(count > 1 ? static_cast<std::size_t>(count) : 1, {});
}

float Catapult::compute_curve(float p, bool is_angle) const {
    p = engine::clamp01(p);
    return is_angle ? angle_curve_multiplier * angle_curve.evaluate(p)
                    : velocity_curve_offset_v + velocity_curve_multiplier * velocity_curve.evaluate(p);
}

void Catapult::compute_trajectory(float avg_angle_deg) { aim(trajectory, load_fraction(avg_angle_deg), 0); }

/// `yaw` is in degrees to the right of the base's heading.
void Catapult::aim(Trajectory& t, float load, float yaw) const {
    using engine::Quat;
    t.detach_velocity = compute_curve(load, false);
    t.sphere_radius = radius_is_local ? hit_radius * object().world_scale().x : hit_radius;
    t.gravity = ball_rock_manager->gravity();
    t.desired_length = trajectory_length;
    t.detach_angle_deg = compute_curve(load, true);
    t.detach_position = detach_ballrock_point_go->position();

    const engine::Vec3 heading = Quat::from_angle_axis(yaw, engine::Vec3::up) * catapult_base_go->forward();
    t.detach_direction = normalized(Quat::from_angle_axis(-t.detach_angle_deg, catapult_base_go->right()) * heading);
    t.compute();
}

void Catapult::update_trajectory_graphics() {
    const bool hits = trajectory.hit_index != -1;
    // Only a hit moves the marker; otherwise hit_sphere_pos may still be that of an earlier path.
    if (hits) hit_sphere->position = trajectory.hit_sphere_pos;
    hit_sphere->object().set_active(hits);
}

void Catapult::draw_non_valid_trajectory(float avg_angle_deg) {
    compute_trajectory(avg_angle_deg);
    update_trajectory_graphics();
    trajectory_line_renderer->set_enabled(true);
}

bool Catapult::trajectory_check_on_target(const engine::Object& target, std::vector<Trajectory>& trajectories) {
    trajectory_checking = true;
    bool found = false;
    for (int k = 0; k < sweep_loads * sweep_headings && !found; ++k) {
        if (std::ssize(trajectories) <= k) init_trajectory(trajectories.emplace_back());
        // The headings run fastest: k = 0 is load 0 at -20 steps, or -10 degrees, and k = 41
        // begins load 0.01.
        const int load = k / sweep_headings, heading = k % sweep_headings - sweep_headings / 2;

        // The copy brings along the slot's points, already sized, and a hit leaves the slot as it
        // was.
        Trajectory attempt = trajectories[k];
        aim(attempt, static_cast<float>(load) * sweep_load_step, static_cast<float>(heading) * sweep_heading_step);
        if (const auto collider = attempt.raycast_hit_info.collider) {
            engine::log_info("Hit GO-Parent {}", collider->object().path());
            found = &collider->owner() == &target || &collider->object() == &target;
        }
        if (!found) trajectories[k] = std::move(attempt);
    }
    trajectory_checking = false;
    return found;
}

}  // namespace game
