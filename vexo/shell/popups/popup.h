#pragma once

#include <any>
#include <vector>

#include "engine/scene/component.h"

namespace vexo {

/// What a popup is handed when it opens, and reads by position. Texts are `std::string`.
using PopupData = std::vector<std::any>;

/// One of the popup manager's slots.
struct Popup {
    enum class Type {
        SCANNING,
        SCAN_SUCCESS,
        SCAN_FAILURE,
        CONNECT_SUCCESS,
        PROFILE_REGISTRATION,
        PROFILE_SELECT,
        PROFILE_SWITCH,
        GALLERY,
        SETTINGS,
        PIN,
        SYNCING,
        LANGUAGE,
        LEGALS,
        CREDITS,
        PROFILE_EDIT,
        AVATAR_SELECTION,
        LOGIN_SUCCESS,
        ONBOARDING,
        AR_TUTORIAL,
        CARDBOARD,
        PERMISSION_DENIED,
        HAND_SETTINGS,
        CHECKING_VERSION,
        CONNECTION_ERROR,
        COUNT,
    };

    Type type{};  ///< Only a label: the slot's place in the list is what counts.
    engine::Ref<engine::Object> go;

    static void describe(engine::Describe<Popup>& type);
    bool operator==(const Popup&) const = default;
};

}  // namespace vexo
