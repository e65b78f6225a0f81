/*
 * Creates the capture object when the screen is enabled and destroys it when the screen is
 * disabled, keeping the screen's arCapturing in step with it.
 */
#include "game/flow/colouring/ar_capturing_load_manager.h"

#include "engine/scene/describe.h"
#include "game/flow/colouring/gui_ar_game.h"

namespace game {

void AR_Capturing_Load_Manager::describe(engine::Describe<AR_Capturing_Load_Manager>& type) {
    type.field("ar_capturing_prefab", &AR_Capturing_Load_Manager::ar_capturing_prefab);
}
ENGINE_TYPE(AR_Capturing_Load_Manager);

void AR_Capturing_Load_Manager::on_create() {
    instance = *this;
    get_references();
}

void AR_Capturing_Load_Manager::get_references() {
    // Looks the screen up once, whether on_create or the public create call comes first.
    if (!std::exchange(got_references, true)) gui_argame = object().get<GUI_ARGame>();
}

void AR_Capturing_Load_Manager::create_ar_capturing_if_necessary() {
    // Repeated calls keep the object that is there.
    if (ar_capturing_go) return;
    get_references();
    ar_capturing_go = instantiate(ar_capturing_prefab);
    gui_argame->arCapturing = ar_capturing_go->get_in_children<vexo::AR_Capturing>();
}

void AR_Capturing_Load_Manager::on_enable() {
    create_ar_capturing_if_necessary();
    ar_capturing_go->set_active(true);
}

void AR_Capturing_Load_Manager::on_disable() {
    // The reference is emptied as well, so that the next enabling creates a new object.
    engine::destroy(std::exchange(ar_capturing_go, {}));
    gui_argame->arCapturing = {};
}

}  // namespace game
