#include "morlinx/core/scene/idle_alive_camera.h"

#include <cmath>

#include "engine/scene/describe.h"

namespace zun {

void IdleAliveCamera::describe(engine::Describe<IdleAliveCamera>& type) {
    type.field("x_range_deg", &IdleAliveCamera::x_range_deg);
    type.field("y_range_deg", &IdleAliveCamera::y_range_deg);
    type.field("x_speed_multiplier", &IdleAliveCamera::x_speed_multiplier);
    type.field("y_speed_multiplier", &IdleAliveCamera::y_speed_multiplier);
}
ENGINE_TYPE(IdleAliveCamera);

void IdleAliveCamera::on_start() {
    starting_rotation = object().local_rotation();
    starting_euler = starting_rotation.euler();
}

void IdleAliveCamera::update() {
    const auto time = static_cast<float>(engine::Clock::now());
    const engine::Vec3 sway{x_range_deg * std::sin(time * 0.02f / x_speed_multiplier),
                            -y_range_deg * std::sin(time * 0.031f / y_speed_multiplier + 0.2f), 0};
    object().set_local_euler(starting_euler + sway);
}

}  // namespace zun
