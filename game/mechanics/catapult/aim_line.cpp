#include "game/mechanics/catapult/aim_line.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/catapult_camera.h"
#include "game/mechanics/gadgets/throwers/tube.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "game/mechanics/helpers/trigger_tracker.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {
namespace {

/// How near the line of sight must come to the marker's middle, in units: well within the rock that it stands for.
constexpr float sight_clearance = 0.1f;
/// Rocks in flight hide nothing for long, so the eye looks past them; this far into one is past its near side.
constexpr float step_into_rock = 0.01f;
/// Solids that the eye sees past, such as bars, are on this layer.
constexpr std::string_view see_through_layer = "See-through";
/// A line of sight passes at most this many rocks.
constexpr int most_rocks_passed = 16;
/// A path that passes this near a tube's mouth may be taken or not, and the ring can promise neither: the path is
/// drawn through the points sampled, and the rock flies between them.
constexpr float mouth_margin = 0.05f;

/// Whether a ray passes through a box along the axes within a distance.
bool crosses_box(const engine::Ray& ray, const engine::Bounds& box, float max_distance) {
    float near = 0, far = max_distance;
    const engine::Vec3 low = box.min(), high = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        const float along = ray.direction[axis];
        if (std::abs(along) < 1e-9f) {
            if (ray.origin[axis] < low[axis] || ray.origin[axis] > high[axis]) return false;
            continue;
        }
        float enter = (low[axis] - ray.origin[axis]) / along, leave = (high[axis] - ray.origin[axis]) / along;
        if (enter > leave) std::swap(enter, leave);
        near = std::max(near, enter);
        far = std::min(far, leave);
        if (near > far) return false;
    }
    return true;
}

/// How far along a ray it meets a triangle, from either side.
std::optional<float> meets_triangle(const engine::Ray& ray, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
    const engine::Vec3 ab = b - a, ac = c - a;
    const engine::Vec3 across = cross(ray.direction, ac);
    const float det = dot(ab, across);
    if (std::abs(det) < 1e-12f) return {};
    const engine::Vec3 from_a = ray.origin - a;
    const float u = dot(from_a, across) / det;
    if (u < 0 || u > 1) return {};
    const engine::Vec3 up = cross(from_a, ab);
    const float v = dot(ray.direction, up) / det;
    if (v < 0 || u + v > 1) return {};
    const float along = dot(ac, up) / det;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

/// Whether a drawn mesh covers a ray before a distance.
bool mesh_covers(const engine::MeshRenderer& drawing, const engine::Ray& ray, float max_distance) {
    const engine::Mesh& mesh = *drawing.mesh;
    const engine::Mat4 to_world = drawing.object().local_to_world();
    const engine::Mat4 to_local = inverse(to_world);
    const engine::Vec3 origin = to_local.transform_point(ray.origin);
    const engine::Vec3 reach = to_local.transform_vector(ray.direction * max_distance);
    const float local_length = length(reach);
    if (local_length <= 0) return false;  // Scaled to nothing, as something that pops up is at first.
    const engine::Ray local{origin, reach / local_length};
    if (!crosses_box(local, mesh.bounds(), local_length)) return false;
    const std::vector<engine::Vec3>& corners = mesh.positions();
    for (int sub = 0; sub < mesh.sub_mesh_count(); ++sub) {
        const engine::Mesh::Indices& triangles = mesh.triangles(sub);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto along =
                meets_triangle(local, corners[triangles[i]], corners[triangles[i + 1]], corners[triangles[i + 2]]);
            if (along && *along < local_length) return true;
        }
    }
    return false;
}

/// How far a point lies inside a volume; less than 0 outside it.
float depth_into(const engine::Collider& volume, engine::Vec3 point) {
    const engine::ColliderShape shape = volume.shape();
    if (shape.kind == engine::ColliderShape::Kind::sphere) {
        const engine::Object& holder = volume.object();
        const engine::Vec3 middle = holder.position() + holder.rotation() * shape.offset;
        return shape.size.x / 2 - distance(point, middle);
    }
    const engine::Bounds box = volume.bounds();
    return box.contains(point) ? 0 : -distance(box.closest_point(point), point);
}

}  // namespace

void AimLine::describe(engine::Describe<AimLine>& type) {
    type.field("catapult", &AimLine::catapult);
    type.field("shadow", &AimLine::shadow);
    type.field("shadow_height", &AimLine::shadow_height).in("cm").at_least(0);
    type.field("ghost", &AimLine::ghost);
    type.field("ghost_line", &AimLine::ghost_line);
}
ENGINE_TYPE(AimLine);

void AimLine::on_create() { line_ = object().get<engine::LineRenderer>(); }

void AimLine::on_start() { tubes_ = engine::find_components<Tube>(engine::Inactive::include); }

void AimLine::late_update() {
    const bool swallowed = lay_lines();
    lay_marker_on_surface();
    hide_untrue_marker(swallowed);
}

void AimLine::lay_marker_on_surface() {
    engine::Object& marker = catapult->hit_sphere->object();
    const Trajectory& path = catapult->GetTrajectory();
    if (!marker.active_in_hierarchy() || path.hit_index == -1) return;
    if (!camera_) camera_ = find_catapult_camera();
    engine::Vec3 facing = normalized(path.raycast_hit_info.normal);
    if (camera_) {
        // Turned no further from the eye than this, or it would be seen edge on.
        constexpr float widest_turn_deg = 60;
        // The direction alone is turned: turning whole rotations would spend the turn on spinning the ring about
        // its own axis, and leave a ring on a floor standing up to the eye.
        const engine::Vec3 to_eye = normalized(camera_->position() - path.hit_point);
        const float apart_deg = engine::degrees(std::acos(std::clamp(dot(to_eye, facing), -1.0f, 1.0f)));
        const engine::Vec3 axis = cross(to_eye, facing);
        if (apart_deg > widest_turn_deg && length(axis) > 1e-6f) {
            facing = engine::Quat::from_angle_axis(widest_turn_deg, normalized(axis)) * to_eye;
        }
    }
    const engine::Vec3 heading = path.detach_direction;
    // It faces -z; its top points along the flight, so that its cross reads the same on a floor and on a wall.
    marker.set_rotation(engine::Quat::look_rotation(-facing, heading - facing * dot(heading, facing)));
}

bool AimLine::lay_lines() {
    const Trajectory& path = catapult->GetTrajectory();
    const bool hits = path.hit_index != -1;
    line_->points.assign(path.points.begin(), path.points.begin() + (hits ? path.hit_index : path.used_points_count));
    if (hits) line_->points.push_back(path.hit_sphere_pos);
    const MouthPass mouth = pass_by_mouths(path, line_->points);
    if (mouth.entered) line_->points.resize(*mouth.entered + 1);

    if (shadow) {
        shadow->set_enabled(line_->enabled());
        shadow->points = line_->points;
        for (engine::Vec3& point : shadow->points) point.y = shadow_height;
    }
    return mouth.brushed;
}

void AimLine::hide_untrue_marker(bool swallowed) {
    const engine::Object& marker = catapult->hit_sphere->object();
    const auto drawing = marker.get<engine::Renderer>();
    if (!marker.active_in_hierarchy() || !drawing) {
        show_ghost(false);
        return;
    }
    // A ring that cannot tell the truth has no ghost either: one that lags a move, or one by a tube's mouth.
    const bool true_there = catapult->aim_settled() && !swallowed;
    const bool seen = in_sight(marker.position()) && !drawn_over(marker.position());
    drawing->set_enabled(true_there && seen);
    show_ghost(true_there && !seen && line_->enabled());
}

void AimLine::show_ghost(bool shown) {
    if (ghost) ghost->set_enabled(shown);
    if (!ghost_line) return;
    ghost_line->set_enabled(shown);
    if (shown) ghost_line->points = line_->points;
}

bool AimLine::drawn_over(engine::Vec3 point) {
    if (!camera_) camera_ = find_catapult_camera();
    if (!camera_) return false;
    const engine::Vec3 eye = camera_->position();
    const engine::Ray sight{eye, normalized(point - eye)};
    const float reach = distance(eye, point) - sight_clearance;
    if (!see_through_) see_through_ = engine::find_layer(see_through_layer).value_or(-1);
    const engine::Collider* struck = catapult->GetTrajectory().raycast_hit_info.collider.get();
    const engine::Object* target = struck ? &struck->owner() : nullptr;
    const engine::Object& marker = catapult->hit_sphere->object();
    for (const auto& drawing : engine::find_components<engine::MeshRenderer>()) {
        if (!drawing->enabled() || !drawing->mesh) continue;
        const engine::Object& holder = drawing->object();
        if (holder.layer() == *see_through_) continue;
        // What the ring lies on may stand in front of its middle; rocks in flight hide nothing for long; the ring and
        // its ghost hide nothing of themselves.
        bool skipped = false;
        for (const engine::Object* up = &holder; up && !skipped; up = up->parent().get()) {
            skipped = up == target || up == &marker || up->get<Ball_Rock>();
        }
        if (!skipped && mesh_covers(*drawing, sight, reach)) return true;
    }
    return false;
}

bool AimLine::in_sight(engine::Vec3 point) {
    if (!camera_) camera_ = find_catapult_camera();
    if (!camera_) return true;
    const engine::Vec3 eye = camera_->position();
    engine::Ray sight{eye, normalized(point - eye)};
    float left = distance(eye, point) - sight_clearance;
    if (!see_through_) see_through_ = engine::find_layer(see_through_layer).value_or(-1);
    const engine::LayerMask solid = ~engine::LayerMask::only(*see_through_);
    for (int passed = 0; left > 0 && passed <= most_rocks_passed; ++passed) {
        const auto hit = engine::raycast(sight, left, solid);
        if (!hit) return true;
        if (!hit->collider->owner().get<Ball_Rock>()) return false;
        // A ray passes over what it starts inside, so from just within the rock it sees on past it.
        sight.origin = hit->point + sight.direction * step_into_rock;
        left -= hit->distance + step_into_rock;
    }
    return left <= 0;
}

AimLine::MouthPass AimLine::pass_by_mouths(const Trajectory& flight, std::span<const engine::Vec3> path) const {
    const float radius = flight.sphere_radius;
    MouthPass pass;
    for (const auto& tube : tubes_) {
        if (!tube || !tube->trigger_tracker) continue;
        const Trigger_Tracker& mouth = *tube->trigger_tracker;
        const auto volume = mouth.object().get<engine::Collider>();
        if (!mouth.filter.ball_rock || !volume || !volume->active_and_enabled()) continue;
        for (std::size_t i = 0; i < path.size() && (!pass.entered || i < *pass.entered); ++i) {
            const float depth = depth_into(*volume, path[i]);
            pass.brushed |= depth > -radius - mouth_margin;
            if (depth > -radius) pass.entered = i;
        }
    }
    return pass;
}

}  // namespace game
