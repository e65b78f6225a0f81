/*
 * Gives the settings' subpages a shared enabling step: going back leads to the settings, and the
 * tab is enabled.
 */
#include "vexo/shell/settings/settings_page.h"

#include "engine/scene/describe.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void SettingsPage::on_enable() {
    BasePopup::on_enable();
    PopupManager::instance->set_back_popup(Popup::Type::SETTINGS);
    PopupManager::instance->EnableTab(true);
}

ENGINE_TYPE(CreditsPopup);

}  // namespace vexo
