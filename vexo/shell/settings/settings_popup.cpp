/*
 * Runs the main settings page. Enabling it replays the stored music and sound choices through the
 * same toggles that a press uses, so drawing, reporting and storing follow one path. The language,
 * legal and credits methods share `open_page`, which reports the click and then changes the popup.
 */
#include "vexo/shell/settings/settings_popup.h"

#include "engine/base/about.h"
#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/player_settings.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {
namespace {

// Draws an on and off pair as opposites and reports the state. With false, the off button becomes
// active and OFF is reported. As `on_enable` comes through here too, a report goes out at each
// opening, not just at a press.
void show_switch(const engine::Object& on_button, const engine::Object& off_button, AN_OPTION option, bool value) {
    EnableButton(on_button, value);
    EnableButton(off_button, !value);
    AnalyticsNubo::OptionsAction(option, value ? AN_OPTION_ACTION::ON : AN_OPTION_ACTION::OFF);
}

void open_page(const char* analytics_name, Popup::Type type) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::SETTINGS, analytics_name);
    PopupManager::OpenPopup(type);
}

}  // namespace

void SettingsPopup::on_create() { versionLabel->set_text(fmt::format("Nubo v {}", engine::app_version())); }

void SettingsPopup::on_enable() {
    HandChoicePopup::on_enable();
    // Hands the stored value back to the settings, so the choice stays the same while its buttons
    // are redrawn.
    ToggleMusic(PlayerSettings::instance()->get_music_on());
    ToggleSFX(PlayerSettings::instance()->get_sfx_on());
    // During a game the tab is left as it is.
    if (!HubFields::isInGame) PopupManager::instance->EnableTab(true);
}

void SettingsPopup::ToggleMusic(bool value) {
    show_switch(*musicOnButton, *musicOffButton, AN_OPTION::MUSIC, value);
    // Takes the wanted state and does not flip the current one, so repeating a call with the same
    // value leaves the same choice.
    PlayerSettings::instance()->enable_music(value);
}

void SettingsPopup::ToggleSFX(bool value) {
    show_switch(*sfxOnButton, *sfxOffButton, AN_OPTION::SOUNDEFFECTS, value);
    PlayerSettings::instance()->enable_sfx(value);
}

void SettingsPopup::ChooseLanguage() { open_page("settings_language", Popup::Type::LANGUAGE); }

void SettingsPopup::ShowLegals() { open_page("settings_legal", Popup::Type::LEGALS); }

void SettingsPopup::ShowCredits() { open_page("settings_credits", Popup::Type::CREDITS); }

void SettingsPopup::describe(engine::Describe<SettingsPopup>& type) {
    // Extends the hand choice, whose `on_enable` also runs before the toggles are set.
    type.extends<HandChoicePopup>();
    type.field("musicOnButton", &SettingsPopup::musicOnButton);
    type.field("musicOffButton", &SettingsPopup::musicOffButton);
    type.field("sfxOnButton", &SettingsPopup::sfxOnButton);
    type.field("sfxOffButton", &SettingsPopup::sfxOffButton);
    type.field("versionLabel", &SettingsPopup::versionLabel);
    type.method("ToggleMusic", &SettingsPopup::ToggleMusic);
    type.method("ToggleSFX", &SettingsPopup::ToggleSFX);
    type.method("ChooseLanguage", &SettingsPopup::ChooseLanguage);
    type.method("ShowLegals", &SettingsPopup::ShowLegals);
    type.method("ShowCredits", &SettingsPopup::ShowCredits);
}
ENGINE_TYPE(SettingsPopup);

}  // namespace vexo
