/*
 * Shows the board's name for `duration_seconds` and then leaves by one of two ways: a logged-in
 * user gets the tab closed, and otherwise the syncing popup follows. The wait starts anew at each
 * enabling.
 */
#include "vexo/shell/first_run/connect_success_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/logged_user.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"

namespace vexo {

void ConnectSuccessPopup::on_enable() {
    BasePopup::on_enable();
    // With no data the text stays as it was.
    if (!popupData.empty()) connectedText->set_text(connected_text(datum<std::string>(0)));
    start_routine(move_on());
}

engine::Routine ConnectSuccessPopup::move_on() {
    // Real time, so that the popup moves on even while game time stands still.
    co_await engine::real_seconds(duration_seconds);
    if (LoggedUser::UserLoggedIn()) {
        PopupManager::instance->CloseTab();
    } else {
        AnalyticsNubo::NavigationGui(AN_UI_ACTION::SHOW, AN_UI_LOCATION::LAUNCH, "nubo_synch");
        PopupManager::OpenPopup(Popup::Type::SYNCING);
    }
}

void ConnectSuccessPopup::describe(engine::Describe<ConnectSuccessPopup>& type) {
    type.extends<BasePopup>();
    type.field("connectedText", &ConnectSuccessPopup::connectedText);
    type.field("duration_seconds", &ConnectSuccessPopup::duration_seconds);
}
ENGINE_TYPE(ConnectSuccessPopup);

}  // namespace vexo
