#pragma once

// Holds ProfileButtonPrefab and ProfileSelectionPopup.

#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "vexo/hub/store/local_records.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// One entry of the list of profiles.
class ProfileButtonPrefab : public engine::Component {
public:
    engine::Ref<engine::ui::Text> name_text;
    engine::Ref<engine::ui::RawImage> avatar;
    engine::Ref<engine::ui::Button> button;

    static void describe(engine::Describe<ProfileButtonPrefab>& type);
};

/// The family's profiles, to log one in. Without any, it gives way to the registration.
class ProfileSelectionPopup : public BasePopup {
public:
    engine::Template newProfileButton;     ///< A button.
    engine::Template profileButtonPrefab;  ///< With a `ProfileButtonPrefab`.
    engine::Ref<engine::Object> profileContent;

    static void describe(engine::Describe<ProfileSelectionPopup>& type);

    void ProfileRegistration();
    void ProfileSelected(Local_User_Data user);
    void pin_popup_result(bool confirmed);
    void do_login(Local_User_Data user);

private:
    void on_enable() override;
    void build();

    std::vector<engine::Ref<ProfileButtonPrefab>> profile_buttons;
    Local_User_Data current_user;  ///< Whose pin is being asked for.
};

}  // namespace vexo
