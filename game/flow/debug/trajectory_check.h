#pragma once

#include <vector>

#include "game/mechanics/catapult/catapult.h"

namespace game {

/// Draws trajectories that a developer has put in `trajs`, in the style of the catapult's aim line.
class TrajectoryCheck : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<Catapult> catapult;
    std::vector<Catapult::Trajectory> trajs;
    std::vector<engine::Ref<engine::LineRenderer>> lines;

    static void describe(engine::Describe<TrajectoryCheck>& type);

    void draw_trajectory_check();
};

}  // namespace game
