/*
 * Trigger contacts charge a timer, and `update` turns what is left of it into the spotlight's
 * brightness. The choice itself hangs on `selected`, not on the light.
 */
#include "vexo/shell/board/menu_3d_selector.h"

#include "engine/scene/describe.h"
#include "morlinx/media/fade/scene_fader.h"
#include "morlinx/media/sound/sounds.h"

namespace vexo {

void Menu3DSelector::on_start() {
    _NuboInput = object().get_in_parents<nubo::NuboInput>();
    selector.Reset();
}

void Menu3DSelector::on_trigger_enter(engine::Collider&) {
    spotlight->set_enabled(true);
    zun::Sounds::Play("spotlight");
}

void Menu3DSelector::on_trigger_stay(engine::Collider&) {
    // Charging again on each stay call holds the fade back until the toy has left.
    selector.Charge(selecting_time);
    selected = true;
}

void Menu3DSelector::update() {
    if (selector.CoolDown()) {
        // With the default maximum of 15, a progress of 0.2 gives 12 and a progress of 1 gives 0.
        spotlight->intensity = (1 - selector.progress()) * spotlight_max_intensity;
    } else {
        spotlight->set_enabled(false);
    }
    // Leaving the trigger clears `selected` at once, so the button no longer counts while the
    // light is still fading.
    if (selected && _NuboInput->GetButton(button_goto_scene)) {
        zun::Sounds::Play("select");
        zun::SceneFader::Goto(goto_section);
    }
}

void Menu3DSelector::describe(engine::Describe<Menu3DSelector>& type) {
    type.field("spotlight", &Menu3DSelector::spotlight);
    type.field("spotlight_max_intensity", &Menu3DSelector::spotlight_max_intensity);
    type.field("selecting_time", &Menu3DSelector::selecting_time);
    type.field("button_goto_scene", &Menu3DSelector::button_goto_scene);
    type.field("goto_section", &Menu3DSelector::goto_section);
    type.field("selected", &Menu3DSelector::selected);
}
ENGINE_TYPE(Menu3DSelector);

}  // namespace vexo
