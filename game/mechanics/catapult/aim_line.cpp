#include "game/mechanics/catapult/aim_line.h"

#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/line_renderer.h"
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
/// A path that passes this near a tube's mouth, besides how far the rock will have fallen below it by then, may be
/// taken or not, and the ring can promise neither.
constexpr float mouth_margin = 0.05f;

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
}
ENGINE_TYPE(AimLine);

void AimLine::on_create() { line_ = object().get<engine::LineRenderer>(); }

void AimLine::on_start() { tubes_ = engine::find_components<Tube>(engine::Inactive::include); }

void AimLine::late_update() {
    const bool swallowed = lay_lines();
    hide_untrue_marker(swallowed);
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
    if (!marker.active_in_hierarchy()) return;
    const auto drawing = marker.get<engine::Renderer>();
    if (!drawing) return;
    drawing->set_enabled(!swallowed && in_sight(marker.position()));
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
    const engine::Vec3 velocity = flight.detach_velocity * flight.detach_direction;
    const engine::Vec3 across{velocity.x, 0, velocity.z};
    const float speed_across = std::max(length(across), 1e-3f);
    const float radius = flight.sphere_radius;
    MouthPass pass;
    for (const auto& tube : tubes_) {
        if (!tube || !tube->trigger_tracker) continue;
        const Trigger_Tracker& mouth = *tube->trigger_tracker;
        const auto volume = mouth.object().get<engine::Collider>();
        if (!mouth.filter.ball_rock || !volume || !volume->active_and_enabled()) continue;
        for (std::size_t i = 0; i < path.size() && (!pass.entered || i < *pass.entered); ++i) {
            const float depth = depth_into(*volume, path[i]);
            const engine::Vec3 gone = path[i] - flight.detach_position;
            const float seconds = length(engine::Vec3{gone.x, 0, gone.z}) / speed_across;
            pass.brushed |= depth > -radius - mouth_margin - engine::fall_below_curve(flight.gravity, seconds);
            if (depth > -radius) pass.entered = i;
        }
    }
    return pass;
}

}  // namespace game
