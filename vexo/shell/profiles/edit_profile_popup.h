#pragma once

#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// The logged user's own page.
class EditProfilePopup : public BasePopup {
public:
    engine::Ref<engine::ui::RawImage> avatar;
    engine::Ref<engine::ui::Text> username;
    engine::Ref<engine::Object> delete_user_button;  ///< Shown only when the profile can be deleted.

    static void describe(engine::Describe<EditProfilePopup>& type);

    void Logout();
    void ChangeAvatar();
    /// Asks first.
    void DeleteUser();
    void DebugDelete();

private:
    void on_enable() override;
};

}  // namespace vexo
