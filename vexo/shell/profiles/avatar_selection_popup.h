#pragma once

// Holds AvatarButtonPrefab and AvatarSelectionPopup.

#include <map>
#include <string>

#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/raw_image.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// One entry of the list of avatars.
class AvatarButtonPrefab : public engine::Component {
public:
    std::string guid;
    engine::Ref<engine::ui::RawImage> avatar;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Object> highlight;  ///< Marks the chosen one.

    static void describe(engine::Describe<AvatarButtonPrefab>& type);
};

/// The choice of an avatar: for a new profile, whose name is its data, or when it follows the profile editor, for the
/// logged user.
class AvatarSelectionPopup : public BasePopup {
public:
    engine::Template avatarPrefab;  ///< With an `AvatarButtonPrefab`.
    engine::Ref<engine::Object> avatarList;

    static void describe(engine::Describe<AvatarSelectionPopup>& type);

    void ChooseAvatar(std::string guid);
    void ConfirmAvatar();

private:
    void on_enable() override;
    void build();

    std::string avatar_guid, username;
    std::map<std::string, engine::Ref<AvatarButtonPrefab>> avatarButtons;
    bool firstProfile = false, fromEdit = false;
};

}  // namespace vexo
