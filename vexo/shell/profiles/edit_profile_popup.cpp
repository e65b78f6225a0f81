/*
 * Fills the logged user's page each time it is enabled, and turns its buttons into calls on the
 * profile store and changes of popup. Logging out leads straight to the profile selection.
 * Deleting takes a detour through a confirmation and gets there only if the store reports success.
 * The button methods share `report_click`, which files each click under the profile location.
 */
#include "vexo/shell/profiles/edit_profile_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {
namespace {

void report_click(const char* name) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::PROFILE, name);
}

}  // namespace

void EditProfilePopup::on_enable() {
    BasePopup::on_enable();
    const LoggedUser& user = *LoggedUser::instance();
    PopupManager::instance->offer_back_to_boards();
    username->set_text(user.logged_user_name());
    avatar->texture = Avatars::instance().avatar_texture();
    // Asked again on every enable, so the button follows the store's present answer and not that
    // of an earlier opening.
    delete_user_button->set_active(Profiles::instance().can_delete_user());
    PopupManager::instance->EnableTab(true);
}

void EditProfilePopup::Logout() {
    report_click("profile_logout");
    Profiles::instance().log_out_user();
    PopupManager::OpenPopup(Popup::Type::PROFILE_SELECT);
}

void EditProfilePopup::ChangeAvatar() {
    report_click("profile_change_avatar");
    PopupManager::OpenPopup(Popup::Type::AVATAR_SELECTION);
}

void EditProfilePopup::DeleteUser() {
    report_click("profile_delete_user");
    // Nothing is deleted yet: `DebugDelete` runs when the confirmation calls back. The lambda
    // holds a bare `this`, so the popup must still exist by then.
    PopupManager::instance->OpenConfirmPopup([this] { DebugDelete(); }, {});
}

void EditProfilePopup::DebugDelete() {
    engine::log_info("User deleted");
    // On false the player stays on this page, as there is still a user to show.
    if (Profiles::instance().locally_delete_user()) PopupManager::OpenPopup(Popup::Type::PROFILE_SELECT);
}

void EditProfilePopup::describe(engine::Describe<EditProfilePopup>& type) {
    type.extends<BasePopup>();
    type.field("avatar", &EditProfilePopup::avatar);
    type.field("username", &EditProfilePopup::username);
    type.field("delete_user_button", &EditProfilePopup::delete_user_button);
    type.method("Logout", &EditProfilePopup::Logout);
    type.method("ChangeAvatar", &EditProfilePopup::ChangeAvatar);
    type.method("DeleteUser", &EditProfilePopup::DeleteUser);
}
ENGINE_TYPE(EditProfilePopup);

}  // namespace vexo
