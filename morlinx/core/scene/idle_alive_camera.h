#pragma once

#include "engine/scene/component.h"

namespace zun {

/// Sways its object slowly about the rotation that it started with, so that a waiting view looks alive.
class IdleAliveCamera : public engine::Component {
public:
    engine::Quat starting_rotation;
    engine::Vec3 starting_euler;
    float x_range_deg = 10;
    float y_range_deg = 40;
    float x_speed_multiplier = 1;  ///< Larger is slower: at 1 a sway takes 314 s.
    float y_speed_multiplier = 1;  ///< At 1 a sway takes 203 s.

    static void describe(engine::Describe<IdleAliveCamera>& type);

private:
    void on_start() override;
    void update() override;
};

}  // namespace zun
