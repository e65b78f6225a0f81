/*
 * Rebuilds its list at each opening from the names in the popup's data and the connected board,
 * and makes one line per name. A click on a line hands its name to the connection manager, while
 * the scan button starts a new search. Closing empties the names; the lines are cleared at the
 * next opening.
 */
#include "vexo/shell/first_run/scan_success_popup.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/ui/text.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

void ScanSuccessPopup::on_enable() {
    BasePopup::on_enable();
    devices.clear();
    for (std::size_t i = 0; i < popupData.size(); ++i) devices.push_back(datum<std::string>(i));
    const std::optional<std::string> connected = DVConnectionManager::instance->connected_board();
    // Adds the connected board unless the data names it already: with A and B in the data, B
    // connected gives two lines and C connected gives three.
    if (connected && std::ranges::count(devices, *connected) == 0) devices.push_back(*connected);

    set_click_action(*scanButton, *this, [] {
        DVConnectionManager::instance->Scan();
        AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::LAUNCH, "nubo_board_found_refresh");
    });
    clear_list(*scanContent);
    for (const std::string& name : devices) add_line(name);
}

void ScanSuccessPopup::add_line(const std::string& name) {
    const engine::Ref<engine::Object> line = engine::instantiate(deviceLinePrefab, {.parent = scanContent});
    line->find_descendant("BoardName")->get<engine::ui::Text>()->set_text(name);
    const engine::Ref<engine::ui::Button> button = line->get<engine::ui::Button>();
    // A line without a button still shows its name but cannot be picked.
    if (!button) return;
    // Captures a copy, because `name` refers into `devices`, which is cleared when the popup
    // closes.
    button->on_click.add(*this, [name] {
        DVConnectionManager::instance->ConnectDevice(name);
        AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::LAUNCH, "nubo_board_found_connect");
    });
}

void ScanSuccessPopup::on_disable() {
    BasePopup::on_disable();
    devices.clear();
}

void ScanSuccessPopup::describe(engine::Describe<ScanSuccessPopup>& type) {
    type.extends<BasePopup>();
    type.field("deviceLinePrefab", &ScanSuccessPopup::deviceLinePrefab);
    type.field("scanContent", &ScanSuccessPopup::scanContent);
    type.field("scanButton", &ScanSuccessPopup::scanButton);
    type.property("devices", &ScanSuccessPopup::devices);
}
ENGINE_TYPE(ScanSuccessPopup);

}  // namespace vexo
