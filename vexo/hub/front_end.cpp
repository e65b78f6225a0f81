/*
 * Opens and closes the tab bar by playing animator states, with a flag that makes repeated calls
 * do nothing.
 */
#include "vexo/hub/front_end.h"

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/gallery.h"

namespace vexo {

void FrontEnd::hide_tab() {
    if (tab_is_on_) set_tab(false, hide_popup_animation_state_name);
}

void FrontEnd::show_tab() {
    if (tab_is_on_) return;
    set_tab(true, show_popup_animation_state_name);
    // Checked at each opening, since the user or the gallery may have changed meanwhile.
    if (galleryBtn) galleryBtn->interactable = !gallery_.GalleryIsEmpty(user_.logged_user_guid());
}

void FrontEnd::take_tab_as_it_is() { tab_is_on_ = tab && tab->active(); }

void FrontEnd::set_tab(bool shown, const std::string& state) {
    if (animator) animator->play(state);
    // Follows the request even when there is no animator.
    tab_is_on_ = shown;
}

}  // namespace vexo
