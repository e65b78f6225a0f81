/*
 * Compares each object's place in the list with envIndex: at envIndex 1, only the second object is
 * active, and an index beyond the list hides them all.
 */
#include "game/flow/menu/environment_switch.h"

#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void EnvironmentSwitch::describe(engine::Describe<EnvironmentSwitch>& type) {
    type.field("by_environment", &EnvironmentSwitch::by_environment);
}
ENGINE_TYPE(EnvironmentSwitch);

void EnvironmentSwitch::on_enable() {
    for (int env = 0; env < std::ssize(by_environment); ++env)
        by_environment[env]->set_active(env == TrackedInfos::instance->envIndex);
}

}  // namespace game
