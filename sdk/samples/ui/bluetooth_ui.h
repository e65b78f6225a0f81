#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "sdk/host/nubo_host.h"

namespace nubo {

/// Scans for boards, and links the one that is picked from the list. Over USB it hides itself. Each control is
/// optional.
///
///     BluetoothUI: {DevicesDropDown: Boards, ScanButton: Scan, ScanningIcon: Spinner, ConnectionStatusIndicator: Lamp}
class BluetoothUI : public engine::Component {
public:
    engine::Ref<engine::ui::Dropdown> DevicesDropDown;
    engine::Ref<engine::ui::Button> ScanButton;
    engine::Ref<engine::ui::Image> ScanningIcon;
    engine::Ref<engine::ui::Image> ConnectionStatusIndicator;

    static void describe(engine::Describe<BluetoothUI>& type);

    void UpdateIndicator();
    void EnableScanningIcon(bool value);
    void AddDeviceToDropdown(const std::string& deviceName, const std::string& deviceMACAddress);

private:
    void on_start() override;
    void update() override;
    void scan();
    void link_chosen_board();

    engine::Ref<NuboHost> _nuboHost;
    engine::Ref<NuboController> _controller;
};

}  // namespace nubo
