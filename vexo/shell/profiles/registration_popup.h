#pragma once

#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vexo/hub/store/local_records.h"
#include "vexo/shell/popups/base_popup.h"
#include "vexo/shell/widgets/button_controller.h"

namespace vexo {

/// Asks a new player's name.
class RegistrationPopup : public BasePopup {
public:
    engine::Ref<engine::ui::InputField> profileNameField;  ///< Its change is bound to `OnUsernameChanged`.
    engine::Ref<engine::ui::Button> confirmButton;         ///< With a `ButtonController`.
    engine::Ref<engine::ui::Image> confirmImage;
    /// Asks for the name, and says what is wrong with one that is refused. Its animator has the states `Asking` and
    /// `Refused`.
    engine::Ref<engine::ui::Text> question;
    std::string ask, blank_name, taken_name;  ///< Texts of `question`, usually keyed.

    static void describe(engine::Describe<RegistrationPopup>& type);

    /// Not blank, and not exactly that of another profile.
    bool ValidUsername(const std::string& name) const;
    void OnUsernameChanged();
    /// Opens the avatars, or says what is wrong with the name.
    void RegisterProfile();
    void on_registration_completed(const Local_User_Data& user);

private:
    void on_enable() override;
    void refuse(const std::string& name);

    std::vector<std::string> profileNames;
    engine::Ref<ButtonController> buttonController;
};

}  // namespace vexo
