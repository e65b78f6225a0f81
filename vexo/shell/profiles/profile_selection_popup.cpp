/*
 * Lists the known users as buttons and logs in the one that is chosen. A user without a pin goes
 * straight to `do_login`. One with a pin waits in `current_user` while the pin popup is open, and
 * its answer returns through `pin_popup_result`, which either logs that user in or opens the
 * selection again.
 */
#include "vexo/shell/profiles/profile_selection_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"
#include "vexo/shell/profiles/pin_code_popup.h"

namespace vexo {

void ProfileSelectionPopup::on_enable() {
    BasePopup::on_enable();
    PopupManager::instance->offer_back_to_boards();
    // Leaves before `build`, since the registration takes over and there is no user to list.
    if (HubFields::instance()->_users.empty()) return PopupManager::OpenPopup(Popup::Type::PROFILE_REGISTRATION);
    build();
}

void ProfileSelectionPopup::build() {
    // The popup can be enabled many times, so the old entries go first. Otherwise three users,
    // with four buttons in all, would show eight at the second opening.
    clear_list(*profileContent);
    profile_buttons.clear();
    for (const Local_User_Data& user : HubFields::instance()->_users) {
        const auto entry =
            engine::instantiate(profileButtonPrefab, {.parent = profileContent})->get<ProfileButtonPrefab>();
        entry->name_text->set_text(user.name);
        entry->avatar->texture = Avatars::instance().avatar_texture(user.avatar_guid);
        // Captures a copy of the user, because the click comes after the loop's reference is gone.
        entry->button->on_click.add(*this, [this, user] { ProfileSelected(user); });
        profile_buttons.push_back(entry);
    }
    // Added after the loop to stand at the end of the list. It is not kept in `profile_buttons`,
    // which holds users' entries only.
    const engine::Ref<engine::Object> last = engine::instantiate(newProfileButton, {.parent = profileContent});
    last->get<engine::ui::Button>()->on_click.add(*this, &ProfileSelectionPopup::ProfileRegistration);
}

void ProfileSelectionPopup::ProfileRegistration() {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::LAUNCH, "nubo_new_profile");
    PopupManager::OpenPopup(Popup::Type::PROFILE_REGISTRATION);
}

void ProfileSelectionPopup::ProfileSelected(Local_User_Data user) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::LAUNCH, "nubo_choose_profile");
    if (user.pin.empty()) return do_login(std::move(user));
    // Set before the pin popup opens, because that popup answers as soon as it is enabled and
    // `pin_popup_result` then needs the user.
    current_user = user;
    // Typed as `Result` because the pin popup reads its first datum as that type, while a lambda
    // has a type of its own.
    const PinCodePopup::Result pin_popup_result_action = [this](bool confirmed) { pin_popup_result(confirmed); };
    PopupManager::OpenPopup(Popup::Type::PIN, {pin_popup_result_action, user});
}

void ProfileSelectionPopup::pin_popup_result(bool confirmed) {
    if (confirmed) return do_login(current_user);
    PopupManager::OpenPopup(Popup::Type::PROFILE_SELECT);
}

void ProfileSelectionPopup::do_login(Local_User_Data user) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::SHOW, AN_UI_LOCATION::LAUNCH, "nubo_profile_connected");
    // `user` is this method's own copy, so its name and guid stay valid whatever opening another
    // popup does to this one.
    PopupManager::OpenPopup(Popup::Type::LOGIN_SUCCESS, {user.name});
    Profiles::instance().load_user(user.guid);
}

void ProfileButtonPrefab::describe(engine::Describe<ProfileButtonPrefab>& type) {
    type.field("name_text", &ProfileButtonPrefab::name_text);
    type.field("avatar", &ProfileButtonPrefab::avatar);
    type.field("button", &ProfileButtonPrefab::button);
}
ENGINE_TYPE(ProfileButtonPrefab);

void ProfileSelectionPopup::describe(engine::Describe<ProfileSelectionPopup>& type) {
    type.extends<BasePopup>();
    type.field("newProfileButton", &ProfileSelectionPopup::newProfileButton);
    type.field("profileButtonPrefab", &ProfileSelectionPopup::profileButtonPrefab);
    type.field("profileContent", &ProfileSelectionPopup::profileContent);
    type.property("profile_buttons", &ProfileSelectionPopup::profile_buttons);
    type.method("ProfileRegistration", &ProfileSelectionPopup::ProfileRegistration);
}
ENGINE_TYPE(ProfileSelectionPopup);

}  // namespace vexo
