#pragma once

#include "engine/scene/component.h"

namespace vexo {

/// Lets a camera look slowly around. In data it is `ShellIdleAliveCamera`, since the framework has a type of this name.
class IdleAliveCamera : public engine::Component {
private:
    void on_start() override { starting_euler = object().local_euler(); }
    void update() override;

    engine::Vec3 starting_euler;
};

}  // namespace vexo
