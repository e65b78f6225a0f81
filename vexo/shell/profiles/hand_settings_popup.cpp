/*
 * Finishes a registration with the data gathered by the steps before it. `ConfirmHanded` starts
 * the creation as a routine, and its callback picks the next popup, loads the new user and raises
 * `on_registered`.
 */
#include "vexo/shell/profiles/hand_settings_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void HandSettingsPopup::on_enable() {
    HandChoicePopup::on_enable();
    // Whoever opens this popup must pass all three values, in this order and with these types.
    username = datum<std::string>(0);
    avatar_guid = datum<std::string>(1);
    firstProfile = datum<bool>(2);
}

void HandSettingsPopup::ConfirmHanded() {
    // A second press during the creation would start another one with the same name.
    if (creation_.running()) return;
    on_confirmed();
    creation_ = start_routine(Profiles::instance().create_user(
        username, avatar_guid, [this](const Local_User_Data& user) { on_registration_completed(user); }));
}

void HandSettingsPopup::on_registration_completed(const Local_User_Data& user) {
    engine::log_info("on_registration_completed {}", user.name);
    // Both must hold: a first profile with onboarding inactive still gets the ordinary greeting.
    if (firstProfile && HubFields::instance()->onboarding_active) {
        PopupManager::OpenPopup(Popup::Type::ONBOARDING);
    } else {
        PopupManager::OpenPopup(Popup::Type::LOGIN_SUCCESS, {username});
    }
    Profiles::instance().load_user(user.guid);
    // Comes after `load_user`, because listeners save into the new profile.
    on_registered();
}

void HandSettingsPopup::describe(engine::Describe<HandSettingsPopup>& type) {
    type.extends<HandChoicePopup>();
    type.field("on_confirmed", &HandSettingsPopup::on_confirmed);
    type.field("on_registered", &HandSettingsPopup::on_registered);
    type.method("ConfirmHanded", &HandSettingsPopup::ConfirmHanded);
}
ENGINE_TYPE(HandSettingsPopup);

}  // namespace vexo
