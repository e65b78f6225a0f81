/*
 * Swings the camera around its starting angles, up to 10 degrees in pitch and 40 in yaw, on two
 * sines of different speed.
 */
#include "vexo/shell/widgets/idle_alive_camera.h"

#include <cmath>

#include "engine/scene/describe.h"

namespace vexo {

void IdleAliveCamera::update() {
    const auto t = static_cast<float>(engine::Clock::now());
    object().set_local_euler(starting_euler +
                             engine::Vec3{10 * std::sin(0.02f * t), -40 * std::sin(0.031f * t + 0.2f), 0});
}

ENGINE_TYPE_NAMED(IdleAliveCamera, "ShellIdleAliveCamera");

}  // namespace vexo
