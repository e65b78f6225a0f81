/*
 * Reads the handedness setting at each enabling and shows one of two containers.
 */
#include "game/flow/hud/gui_control.h"

#include "engine/scene/describe.h"
#include "vexo/hub/player_settings.h"

namespace game {

void GUI_Control::describe(engine::Describe<GUI_Control>& type) {
    type.field("rightHandContainer", &GUI_Control::rightHandContainer);
    type.field("leftHandContainer", &GUI_Control::leftHandContainer);
}
ENGINE_TYPE(GUI_Control);

void GUI_Control::on_enable() {
    // Any setting other than RIGHT shows the left layout, and a change made while this is enabled
    // waits for the next enabling.
    const bool right_handed = vexo::PlayerSettings::instance()->get_handed() == vexo::PlayerSettings::Handed::RIGHT;
    rightHandContainer->set_active(right_handed);
    leftHandContainer->set_active(!right_handed);
}

}  // namespace game
