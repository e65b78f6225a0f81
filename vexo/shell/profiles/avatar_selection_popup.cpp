/*
 * Fills a list with one button for each avatar, tracks the chosen one and passes it on when
 * confirmed. `on_enable` first works out whether the profile editor was the popup before, and that
 * decides the back target, the data needed and what `ConfirmAvatar` does. `build` then makes the
 * entries and goes through `ChooseAvatar` for the first selection, as clicks do.
 */
#include "vexo/shell/profiles/avatar_selection_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/avatars.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"
#include "vexo/shell/profiles/edit_profile_popup.h"

namespace vexo {

void AvatarSelectionPopup::on_enable() {
    BasePopup::on_enable();
    // The cast gives null for any other popup, and then this is the path of a new profile.
    fromEdit = static_cast<bool>(PopupManager::LastActivePopup().as<EditProfilePopup>());
    firstProfile = !fromEdit;
    PopupManager::instance->set_back_popup(fromEdit ? Popup::Type::PROFILE_EDIT : Popup::Type::PROFILE_REGISTRATION);
    if (fromEdit) {
        PopupManager::instance->EnableTab(true);
    } else {
        // Throws if no opening has passed a name yet; an opening without data finds the earlier
        // name.
        username = datum<std::string>(0);
    }
    build();
}

void AvatarSelectionPopup::build() {
    const LoggedUser& user = *LoggedUser::instance();
    // The map is emptied along with the list, since `ChooseAvatar` touches the highlight of every
    // entry in it.
    avatarButtons.clear();
    clear_list(*avatarList);
    const std::vector<std::string>& guids = Avatars::instance().get_all_avatars_guids_reference();
    for (const std::string& guid : guids) {
        const auto entry = engine::instantiate(avatarPrefab, {.parent = avatarList})->get<AvatarButtonPrefab>();
        entry->guid = guid;
        entry->avatar->texture = Avatars::instance().avatar_texture(guid);
        // The guid is copied into the action, which outlives this loop.
        entry->button->on_click.add(*this, [this, guid] { ChooseAvatar(guid); });
        avatarButtons[guid] = entry;
    }
    // Selecting waits until the entries exist, because only those in the map can be lit. The
    // logged user's avatar goes before the first of the list.
    if (LoggedUser::UserLoggedIn() && !user.logged_user_avatar_guid().empty()) {
        ChooseAvatar(user.logged_user_avatar_guid());
    } else if (!guids.empty()) {
        ChooseAvatar(guids.front());
    }
}

void AvatarSelectionPopup::ChooseAvatar(std::string guid) {
    engine::log_info("Selected Avatar {}", guid);
    avatar_guid = std::move(guid);
    // Every entry is set, so the earlier choice goes dark. A guid without an entry is still kept
    // as the choice, with nothing lit.
    for (const auto& [each, entry] : avatarButtons) entry->highlight->set_active(each == avatar_guid);
}

void AvatarSelectionPopup::ConfirmAvatar() {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::PROFILE, "profile_change_avatar_confirm");
    if (avatar_guid.empty()) return engine::log_error("No avatar selected");
    // The receiver reads these by position: 0 is the name, 1 the avatar's guid, both
    // `std::string`, and 2 a bool, which is true on this path.
    if (!fromEdit) return PopupManager::OpenPopup(Popup::Type::HAND_SETTINGS, {username, avatar_guid, firstProfile});
    // Done before the editor opens, as its set-up runs within `OpenPopup`.
    Avatars::instance().change_avatar(avatar_guid);
    PopupManager::OpenPopup(Popup::Type::PROFILE_EDIT);
}

void AvatarButtonPrefab::describe(engine::Describe<AvatarButtonPrefab>& type) {
    type.field("guid", &AvatarButtonPrefab::guid);
    type.field("avatar", &AvatarButtonPrefab::avatar);
    type.field("button", &AvatarButtonPrefab::button);
    type.field("highlight", &AvatarButtonPrefab::highlight);
}
ENGINE_TYPE(AvatarButtonPrefab);

void AvatarSelectionPopup::describe(engine::Describe<AvatarSelectionPopup>& type) {
    type.extends<BasePopup>();
    type.field("avatarPrefab", &AvatarSelectionPopup::avatarPrefab);
    type.field("avatarList", &AvatarSelectionPopup::avatarList);
    type.property("avatar_guid", &AvatarSelectionPopup::avatar_guid);
    // Choosing needs no name here, because `build` connects each entry's click itself.
    type.method("ConfirmAvatar", &AvatarSelectionPopup::ConfirmAvatar);
}
ENGINE_TYPE(AvatarSelectionPopup);

}  // namespace vexo
