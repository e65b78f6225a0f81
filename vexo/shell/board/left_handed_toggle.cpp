/*
 * Passes a yes or no to the `LeftHanded` flag of one controller. The start value goes to the
 * toggle and the controller first, and later calls of `set` overwrite it.
 */
#include "vexo/shell/board/left_handed_toggle.h"

#include "engine/scene/describe.h"
#include "sdk/host/nubo_controller.h"
#include "vexo/hub/player_settings.h"

namespace vexo {

void LeftHandedToggle::on_start() {
    dlv_host = nubo::NuboHost::Instance();
    // The lookup happens only here. If it finds no controller, `set` does nothing from then on.
    if (dlv_host) dlv_controller = dlv_host->GetController(id_controller);
    if (ui_toggle) ui_toggle->set_on(start_value);
    set(start_value);
    if (const auto settings = PlayerSettings::instance())
        settings->left_handed_toggle.add(*this, &LeftHandedToggle::set);
}

void LeftHandedToggle::set(bool v) {
    if (dlv_controller) dlv_controller->LeftHanded = v;
}

void LeftHandedToggle::describe(engine::Describe<LeftHandedToggle>& type) {
    type.field("start_value", &LeftHandedToggle::start_value);
    type.field("ui_toggle", &LeftHandedToggle::ui_toggle);
    type.field("id_controller", &LeftHandedToggle::id_controller);
    type.method("set", &LeftHandedToggle::set);
}
ENGINE_TYPE(LeftHandedToggle);

}  // namespace vexo
