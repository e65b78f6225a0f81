/*
 * Asks for a new player's name and hands a valid one on to the avatar selection. The names of the
 * existing users are copied on enable, and `ValidUsername` compares with that copy. It is used
 * twice: on each change, to set the look and state of the confirm button, and on confirming, to go
 * on or to refuse.
 */
#include "vexo/shell/profiles/registration_popup.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/describe.h"
#include "engine/ui/typography/utf8.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void RegistrationPopup::on_enable() {
    BasePopup::on_enable();
    buttonController = confirmButton->object().get<ButtonController>();
    profileNameField->set_text({});
    // Called directly so that the button and the question match the emptied field. It needs
    // `buttonController`, set just above. The names are not loaded yet, but a blank name is
    // rejected without looking at them.
    OnUsernameChanged();

    profileNames.clear();
    for (const Local_User_Data& user : HubFields::instance()->_users) profileNames.push_back(user.name);
    // Only with an existing profile is there a selection to go back to. An empty selection would
    // send the player straight to registration again.
    if (!profileNames.empty()) PopupManager::instance->set_back_popup(Popup::Type::PROFILE_SELECT);
}

bool RegistrationPopup::ValidUsername(const std::string& name) const {
    // The comparison is exact: with "Mia" taken, "Mia" is refused but "mia" passes.
    return !engine::ui::is_blank(name) && std::ranges::count(profileNames, name) == 0;
}

void RegistrationPopup::OnUsernameChanged() {
    const bool valid = ValidUsername(profileNameField->text());
    buttonController->set_enabled(valid);
    confirmButton->interactable = valid;
    confirmImage->set_alpha(valid ? 1 : 0.7f);
    // The question is optional. Where there is one, any edit brings back the asking text and so
    // clears an earlier refusal.
    if (question) {
        question->set_keyed_text(ask);
        if (const auto animator = question->object().get<engine::Animator>()) animator->play("Asking");
    }
}

void RegistrationPopup::RegisterProfile() {
    const std::string name = profileNameField->text();
    // Checks the name itself and does not lean on the button's state, as this method is also
    // exposed by name.
    if (!ValidUsername(name)) return refuse(name);
    engine::log_info("USERNAME INSERTED {}", name);
    PopupManager::OpenPopup(Popup::Type::AVATAR_SELECTION, {name});
}

void RegistrationPopup::refuse(const std::string& name) {
    if (!question) return;
    // `ValidUsername` fails for two reasons only, so a name that is not blank here must be taken.
    question->set_keyed_text(engine::ui::is_blank(name) ? blank_name : taken_name);
    if (const auto animator = question->object().get<engine::Animator>()) animator->play("Refused");
}

void RegistrationPopup::on_registration_completed(const Local_User_Data& user) {
    PopupManager::instance->CloseTab();
    Profiles::instance().load_user(user.guid);
}

void RegistrationPopup::describe(engine::Describe<RegistrationPopup>& type) {
    type.extends<BasePopup>();
    type.field("profileNameField", &RegistrationPopup::profileNameField);
    type.field("confirmButton", &RegistrationPopup::confirmButton);
    type.field("confirmImage", &RegistrationPopup::confirmImage);
    type.field("question", &RegistrationPopup::question);
    type.field("ask", &RegistrationPopup::ask);
    type.field("blank_name", &RegistrationPopup::blank_name);
    type.field("taken_name", &RegistrationPopup::taken_name);
    type.method("OnUsernameChanged", &RegistrationPopup::OnUsernameChanged);
    type.method("RegisterProfile", &RegistrationPopup::RegisterProfile);
}
ENGINE_TYPE(RegistrationPopup);

}  // namespace vexo
