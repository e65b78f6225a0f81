#pragma once

#include "engine/scene/component.h"

namespace zun {

/// Spins its object about y. The angle follows from the game time, so all of one speed face the same way, and one
/// that is switched on again jumps to catch up.
class AutoRotate : public engine::Component {
public:
    float angular_speed_degps = 20;
    bool rotating = true;

    static void describe(engine::Describe<AutoRotate>& type);

    void enable_rotating(bool value) { rotating = value; }

private:
    void update() override;
};

}  // namespace zun
