#include "vexo/hub/front_end.h"

#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/gallery.h"

namespace vexo {

void FrontEnd::hide_tab() {
    if (tab_is_on) set_tab(false, hide_popup_animation_state_name);
}

void FrontEnd::show_tab() {
    if (tab_is_on) return;
    set_tab(true, show_popup_animation_state_name);
    const Nubo& hub = static_cast<const Nubo&>(*this);
    if (galleryBtn) galleryBtn->interactable = !hub.gallery().GalleryIsEmpty(hub.logged_user_guid());
}

void FrontEnd::set_tab(bool shown, const std::string& state) {
    if (animator) animator->play(state);
    tab_is_on = shown;
}

}  // namespace vexo
