#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

/// Whenever it is enabled, shows only the one of its objects that belongs to the current environment.
class EnvironmentSwitch : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> by_environment;

    static void describe(engine::Describe<EnvironmentSwitch>& type);

private:
    void on_enable() override;
};

}  // namespace game
