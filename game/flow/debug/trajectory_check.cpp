/*
 * Turns each entry of `trajs` into a line of its own, on a child object that is created when first
 * needed. Drawing happens on request, not every frame, so a change to `trajs` or to the catapult's
 * line style shows after the next call.
 */
#include "game/flow/debug/trajectory_check.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/describe.h"

namespace game {

void TrajectoryCheck::describe(engine::Describe<TrajectoryCheck>& type) {
    type.field("target", &TrajectoryCheck::target);
    type.field("catapult", &TrajectoryCheck::catapult);
    type.method("draw_trajectory_check", &TrajectoryCheck::draw_trajectory_check);
}
ENGINE_TYPE(TrajectoryCheck);

void TrajectoryCheck::draw_trajectory_check() {
    const engine::LineRenderer& style = *catapult->trajectory_line_renderer;
    // Grows but never shrinks, so lines made for an earlier, longer list are kept for reuse.
    lines.resize(std::max(lines.size(), trajs.size()));
    for (std::size_t i = 0; i < trajs.size(); ++i) {
        if (!lines[i])
            lines[i] = engine::create_object(fmt::format("Trajectory [{}]", i), object())->add<engine::LineRenderer>();
        const Catapult::Trajectory& path = trajs[i];
        // A `hit_index` of -1 stands for no hit, and the used points are drawn. Otherwise the line
        // stops just before the hit: index 12 draws points 0 to 11. The count is capped below by
        // the points there are.
        const int count = path.hit_index == -1 ? path.used_points_count : path.hit_index;
        engine::LineRenderer& line = *lines[i];
        line.points.assign(path.points.begin(),
                           path.points.begin() + std::min<std::ptrdiff_t>(count, std::ssize(path.points)));
        line.set_shared_material(style.shared_material());
        line.colors = style.colors;
        line.width = style.width;
        line.casts_shadows = line.receives_shadows = false;
    }
}

}  // namespace game
