/*
 * Turns the object by setting its y angle from the clock on each update, with nothing added up
 * from step to step. The speed, the switch and its setter are described to the engine by name.
 */
#include "morlinx/core/scene/auto_rotate.h"

#include <cmath>

#include "engine/scene/describe.h"

namespace zun {

void AutoRotate::describe(engine::Describe<AutoRotate>& type) {
    type.field("angular_speed_degps", &AutoRotate::angular_speed_degps);
    type.field("rotating", &AutoRotate::rotating);
    type.method("enable_rotating", &AutoRotate::enable_rotating);
}
ENGINE_TYPE(AutoRotate);

void AutoRotate::update() {
    if (!rotating) return;
    engine::Vec3 angles = object().local_euler();
    // Wraps at a full turn: at 20 degrees a second, second 20 gives 400, which becomes 40.
    angles.y = static_cast<float>(std::fmod(engine::Clock::now() * angular_speed_degps, 360));
    object().set_local_euler(angles);
}

}  // namespace zun
