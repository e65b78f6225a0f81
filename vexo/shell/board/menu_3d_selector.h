#pragma once

#include "engine/render/light.h"
#include "morlinx/core/time/chronos.h"
#include "sdk/input/nubo_input.h"

namespace vexo {

/// A spot in a 3D menu. It lights up while the toy stands in its trigger, and a button of the board then leads to
/// another scene. It needs a `NuboInput` on its object or above.
class Menu3DSelector : public engine::Component {
public:
    engine::Ref<engine::Light> spotlight;
    float spotlight_max_intensity = 15;
    float selecting_time = 1;  ///< Seconds over which the light fades once the toy has left.
    nubo::NuboButtons button_goto_scene = nubo::NuboButtons::Cross;
    std::string goto_section;
    bool selected = false;

    static void describe(engine::Describe<Menu3DSelector>& type);

    void on_trigger_enter(engine::Collider&) override;
    void on_trigger_stay(engine::Collider&) override;
    void on_trigger_exit(engine::Collider&) override { selected = false; }

private:
    void on_start() override;
    void update() override;

    zun::Chronos selector;
    engine::Ref<nubo::NuboInput> _NuboInput;
};

}  // namespace vexo
