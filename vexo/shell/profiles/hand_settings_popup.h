#pragma once

#include "vexo/hub/store/local_records.h"
#include "vexo/shell/popups/hand_choice_popup.h"

namespace vexo {

/// The last step of a registration, which creates the profile and logs it in. Its data are the name, the avatar's guid,
/// and whether this is a new profile.
class HandSettingsPopup : public HandChoicePopup {
public:
    engine::Event<> on_confirmed;  ///< The profile is being created, which may take a while.
    /// The new profile is logged in. The hand is kept in its save, so the game saves now.
    engine::Event<> on_registered;

    HandSettingsPopup() : HandChoicePopup({1.1f, 1.1f, 1}) {}
    static void describe(engine::Describe<HandSettingsPopup>& type);

    /// Ignored while a profile is being created.
    void ConfirmHanded();
    void on_registration_completed(const Local_User_Data& user);

private:
    void on_enable() override;

    std::string username, avatar_guid;
    bool firstProfile = false;
    engine::RoutineHandle creation_;
};

}  // namespace vexo
