/*
 * Shows a greeting on enable, and leaves the closing to a routine that waits first.
 */
#include "vexo/shell/profiles/profile_login_success.h"

#include "engine/scene/describe.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void ProfileLoginSuccess::on_enable() {
    BasePopup::on_enable();
    // Opened without data, the label keeps the text it already has, as there is no name to read.
    if (!popupData.empty()) connectedText->set_text(connected_text(datum<std::string>(0)));
    start_routine(close_later());
}

engine::Routine ProfileLoginSuccess::close_later() {
    // With the default of 2, the tab closes two real seconds after the popup is enabled.
    co_await engine::real_seconds(duration_seconds);
    PopupManager::instance->CloseTab();
}

void ProfileLoginSuccess::describe(engine::Describe<ProfileLoginSuccess>& type) {
    type.extends<BasePopup>();
    type.field("connectedText", &ProfileLoginSuccess::connectedText);
    type.field("duration_seconds", &ProfileLoginSuccess::duration_seconds);
}
ENGINE_TYPE(ProfileLoginSuccess);

}  // namespace vexo
