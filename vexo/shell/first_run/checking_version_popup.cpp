/*
 * Runs one routine that polls the version check once a frame while it turns the icon, and then
 * acts on the state it finds. Offline and up to date both lead on to `InitializeScanning`. Any
 * other state ends the routine and leaves the popup up, with the store button's container shown
 * just for a mandatory update.
 */
#include "vexo/shell/first_run/checking_version_popup.h"

#include "engine/device/browser.h"
#include "engine/scene/describe.h"
#include "vexo/hub/version_check.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

engine::Routine CheckingVersionPopup::check() {
    using enum VersionCheck::Version_Checking;
    const engine::Ref<VersionCheck> version = VersionCheck::instance();
    co_await engine::next_frame();
    // Keyed, so that they follow the language.
    titlePanelText->set_keyed_text("$C_._0069$");
    panelText->set_keyed_text("$C_._0070$");
    while (version->version_checking() == CHECKING) {
        turn_spinner(*scanningIcon, iconRotationSpeed);
        co_await engine::next_frame();
    }
    scanningIcon->set_active(false);

    const VersionCheck::Version_Checking state = version->version_checking();
    // Offline changes neither the text nor the containers and goes straight on to the scan, so a
    // missing network does not hold up the first run.
    if (state == OFFLINE) {
        engine::log_info("OFFLINE....");
    } else {
        engine::log_info("Mandatory update result > {}", engine::encode(state).as_text());
        panelText->set_keyed_text("$C_._0073$");
        buttonContainer->set_active(state == MANDATORY_UPDATE_PENDING);
        noButtonContainer->set_active(state == UP_TO_DATE);
        // Ends the routine before the scan can start; this is what keeps an app with a pending
        // mandatory update from going further.
        if (state != UP_TO_DATE) co_return;
        // Keeps the up-to-date message on screen for a second before the flow moves on.
        co_await engine::seconds(1);
    }
    DVConnectionManager::instance->InitializeScanning();
}

void CheckingVersionPopup::GoToStoreButton() { engine::open_address(VersionCheck::instance()->android_store_url); }

void CheckingVersionPopup::describe(engine::Describe<CheckingVersionPopup>& type) {
    type.extends<BasePopup>();
    type.field("titlePanelText", &CheckingVersionPopup::titlePanelText);
    type.field("panelText", &CheckingVersionPopup::panelText);
    type.field("noButtonContainer", &CheckingVersionPopup::noButtonContainer);
    type.field("buttonContainer", &CheckingVersionPopup::buttonContainer);
    type.field("scanningIcon", &CheckingVersionPopup::scanningIcon);
    type.field("iconRotationSpeed", &CheckingVersionPopup::iconRotationSpeed);
    type.method("GoToStoreButton", &CheckingVersionPopup::GoToStoreButton);
}
ENGINE_TYPE(CheckingVersionPopup);

}  // namespace vexo
