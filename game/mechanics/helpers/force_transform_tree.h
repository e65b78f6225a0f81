#pragma once

#include "engine/scene/component.h"

namespace game {

/// Holds its object, in every physics step, at the local pose that it had when this was enabled.
class Force_Transform_Tree : public engine::Component {
private:
    void on_enable() override;
    void fixed_update() override;

    engine::Vec3 original_local_position;
    engine::Quat original_local_rotation;
    engine::Vec3 original_local_scale;
};

}  // namespace game
