#pragma once

#include <string>
#include <vector>

#include "engine/device/permissions.h"
#include "engine/scene/component.h"

namespace game {

/// Asks for the permissions that are still missing, one at a time, and tells the hub when the camera is refused.
class AndroidPermissions : public engine::Component {
public:
    std::vector<std::string> permissions;

    static void describe(engine::Describe<AndroidPermissions>& type);

    engine::Routine CheckAllPermissions();

private:
    void on_start() override { start_routine(CheckAllPermissions()); }
    void take_answer(const std::string& permission, engine::PermissionAnswer answer);

    bool waiting_ = false;
};

}  // namespace game
