#pragma once

#include "engine/ui/text.h"
#include "vexo/shell/popups/hand_choice_popup.h"

namespace vexo {

/// The hand, music and sound effects, and the ways to the language, legal and credits pages. The sounds change at once.
class SettingsPopup : public HandChoicePopup {
public:
    /// Each with the children "Active" and "Inactive".
    engine::Ref<engine::Object> musicOnButton, musicOffButton, sfxOnButton, sfxOffButton;
    engine::Ref<engine::ui::Text> versionLabel;

    SettingsPopup() : HandChoicePopup(engine::Vec3::one) {}
    static void describe(engine::Describe<SettingsPopup>& type);

    void ToggleMusic(bool value);
    void ToggleSFX(bool value);
    void ChooseLanguage();
    void ShowLegals();
    void ShowCredits();

private:
    void on_create() override;
    void on_enable() override;
};

}  // namespace vexo
