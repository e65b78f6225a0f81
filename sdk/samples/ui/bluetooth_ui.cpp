#include "sdk/samples/ui/bluetooth_ui.h"

#include "engine/scene/describe.h"

namespace nubo {

void BluetoothUI::describe(engine::Describe<BluetoothUI>& type) {
    type.field("DevicesDropDown", &BluetoothUI::DevicesDropDown);
    type.field("ScanButton", &BluetoothUI::ScanButton);
    type.field("ScanningIcon", &BluetoothUI::ScanningIcon);
    type.field("ConnectionStatusIndicator", &BluetoothUI::ConnectionStatusIndicator);
}
ENGINE_TYPE(BluetoothUI);

void BluetoothUI::on_start() {
    _nuboHost = NuboHost::Instance();
    if (_nuboHost->Mode() != NuboHost::ConnectionMode::BLE) return object().set_active(false);

    _controller = _nuboHost->GetController(0);
    if (_controller) {
        _controller->OnConnectionOpened.add(*this, &BluetoothUI::UpdateIndicator);
        _controller->OnConnectionClosed.add(*this, &BluetoothUI::UpdateIndicator);
        UpdateIndicator();
    }
    if (DevicesDropDown) {
        _nuboHost->OnBLEDeviceDiscovered.add(*this, &BluetoothUI::AddDeviceToDropdown);
        DevicesDropDown->on_changed.add(*this, [this](int) { link_chosen_board(); });
        DevicesDropDown->options.push_back({" "});
    }
    if (ScanButton) ScanButton->on_click.add(*this, &BluetoothUI::scan);
    _nuboHost->OnScanTimeout.add(*this, &BluetoothUI::EnableScanningIcon);
    EnableScanningIcon(false);
}

void BluetoothUI::update() {
    if (!ScanningIcon) return;
    engine::Object& icon = ScanningIcon->object();
    icon.set_local_rotation(icon.local_rotation() * engine::Quat::from_euler(0, 0, -2));
}

void BluetoothUI::UpdateIndicator() {
    if (ConnectionStatusIndicator)
        ConnectionStatusIndicator->color = _controller->IsConnected() ? engine::Color::green : engine::Color::red;
}

void BluetoothUI::EnableScanningIcon(bool value) {
    if (ScanningIcon) ScanningIcon->set_enabled(value);
}

void BluetoothUI::AddDeviceToDropdown(const std::string& deviceName, const std::string&) {
    DevicesDropDown->options.push_back({deviceName});
}

void BluetoothUI::scan() {
    if (DevicesDropDown) {
        DevicesDropDown->options = {{" "}};
        DevicesDropDown->set_value(0);
    }
    _nuboHost->Scan();
    EnableScanningIcon(true);
}

void BluetoothUI::link_chosen_board() {
    if (_nuboHost->LinkControllerBLE_Name(DevicesDropDown->options.at(DevicesDropDown->value()).text))
        EnableScanningIcon(false);
}

}  // namespace nubo
