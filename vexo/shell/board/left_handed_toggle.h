#pragma once

#include "engine/ui/controls/toggle.h"
#include "sdk/host/nubo_host.h"

namespace vexo {

/// Tells a board's controller which hand the player uses, whenever the hub's setting is set.
class LeftHandedToggle : public engine::Component {
public:
    bool start_value = false;
    engine::Ref<engine::ui::Toggle> ui_toggle;  ///< Optional.
    int id_controller = 0;

    static void describe(engine::Describe<LeftHandedToggle>& type);

    void set(bool v);

private:
    void on_start() override;

    engine::Ref<nubo::NuboHost> dlv_host;
    engine::Ref<nubo::NuboController> dlv_controller;
};

}  // namespace vexo
