#pragma once

#include "engine/scene/component.h"

namespace game {

/// Pins its object to a point in the world, whatever its parents do.
class Force_World_Position : public engine::Component {
public:
    engine::Vec3 position;

    static void describe(engine::Describe<Force_World_Position>& type);

private:
    void fixed_update() override { pin(); }
    void update() override { pin(); }
    void late_update() override { pin(); }

    void pin() { object().set_position(position); }
};

}  // namespace game
