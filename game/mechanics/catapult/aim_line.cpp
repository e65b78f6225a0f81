#include "game/mechanics/catapult/aim_line.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/describe.h"
#include "game/mechanics/catapult/catapult.h"

namespace game {

void AimLine::describe(engine::Describe<AimLine>& type) {
    type.field("catapult", &AimLine::catapult);
    type.field("shadow", &AimLine::shadow);
    type.field("shadow_height", &AimLine::shadow_height).in("cm").at_least(0);
}
ENGINE_TYPE(AimLine);

void AimLine::on_create() { line_ = object().get<engine::LineRenderer>(); }

void AimLine::late_update() {
    const Trajectory& path = catapult->GetTrajectory();
    const bool hits = path.hit_index != -1;
    line_->points.assign(path.points.begin(), path.points.begin() + (hits ? path.hit_index : path.used_points_count));
    if (hits) line_->points.push_back(path.hit_sphere_pos);

    if (!shadow) return;
    shadow->set_enabled(line_->enabled());
    shadow->points = line_->points;
    for (engine::Vec3& point : shadow->points) point.y = shadow_height;
}

}  // namespace game
