/*
 * Applies a change of hand or sound at once and raises its event. A change of hand also reaches
 * the stored profile and the backend while a child is logged in.
 */
#include "vexo/hub/player_settings.h"

#include "engine/base/device_info.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/profiles.h"

namespace vexo {

void PlayerSettings::set_handed(Handed handed) {
    _handed = handed;
    const bool left = handed == Handed::LEFT;
    left_handed_toggle(left);
    if (!LoggedUser::UserLoggedIn()) return;
    // `store_logged_user` takes no argument, so the record must hold the new hand before it is
    // called.
    user_.set_left_handed(left);
    profiles_.store_logged_user();
    owner_.start_routine(rest_calls_.rest_user_handedness(user_.logged_user_guid(), left));
}

void PlayerSettings::enable_music(bool enable) {
    // Set before the event, so a listener that asks `get_music_on` gets the new state.
    music_on = enable;
    (enable ? on_music_enabled : on_music_disabled)();
}

void PlayerSettings::enable_sfx(bool enable) {
    sfx_on = enable;
    (enable ? on_sfx_enabled : on_sfx_disabled)();
}

void PlayerSettings::set_language(std::string lang) {
    currentLang = lang.empty() ? engine::device_locale().language_name : std::move(lang);
}

std::string PlayerSettings::translate(const std::string& key) const {
    return translator ? translator->translate(key) : key;
}

}  // namespace vexo
