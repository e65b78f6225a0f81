#include "sdk/samples/ui/nubo_infos_ui.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"

namespace nubo {

void NuboInfosUI::describe(engine::Describe<NuboInfosUI>& type) {
    type.field("ProductInfos", &NuboInfosUI::ProductInfos);
    type.field("BatteryLevelIcon", &NuboInfosUI::BatteryLevelIcon);
    type.field("BatteryLevelFullSprite", &NuboInfosUI::BatteryLevelFullSprite);
    type.field("BatteryLevelMidSprite", &NuboInfosUI::BatteryLevelMidSprite);
    type.field("BatteryLevelLowSprite", &NuboInfosUI::BatteryLevelLowSprite);
    type.field("BatteryLevelCriticalSprite", &NuboInfosUI::BatteryLevelCriticalSprite);
    type.field("BatteryChargingSprite", &NuboInfosUI::BatteryChargingSprite);
    type.field("SetDeviceNameButton", &NuboInfosUI::SetDeviceNameButton);
    type.field("SetDeviceNameInputField", &NuboInfosUI::SetDeviceNameInputField);
}
ENGINE_TYPE(NuboInfosUI);

void NuboInfosUI::on_start() {
    if (!ProductInfos || !BatteryLevelIcon || !SetDeviceNameButton || !SetDeviceNameInputField) {
        engine::log_info("NuboInfosUI is missing references to UI elements.");
        return set_enabled(false);
    }
    SetDeviceNameButton->on_click.add(*this, [this] { SetDeviceName(SetDeviceNameInputField->text()); });
    _nuboInfo = object().get<NuboInfo>();
    _nuboInfo->OnProductInfoUpdate.add(*this, [this] { _productInfosUpdate = true; });
    _nuboInfo->OnBatteryStatusChange.add(*this, [this] { _batteryStatusUpdate = true; });
    if (_nuboInfo->Controller()) _nuboInfo->Controller()->OnConnectionClosed.add(*this, [this] { _resetUI = true; });
    // A wired board may have answered before anything listened.
    _nuboInfo->UpdateProductInfos();
}

void NuboInfosUI::update() {
    if (_batteryStatusUpdate.exchange(false)) RefreshBatteryState();
    if (_productInfosUpdate.exchange(false)) RefreshInfos();
    if (_resetUI.exchange(false)) {
        ProductInfos->set_text("");
        BatteryLevelIcon->color = engine::Color::white.with_alpha(0);
        BatteryLevelIcon->sprite = nullptr;
    }
}

void NuboInfosUI::RefreshBatteryState() {
    const int level = _nuboInfo->BatteryLevel();
    BatteryLevelIcon->color = engine::Color::white;
    if (_nuboInfo->IsPowerSupplyPlugged()) {
        BatteryLevelIcon->sprite = BatteryChargingSprite;
    } else if (level <= 100) {
        BatteryLevelIcon->sprite = level > 75   ? BatteryLevelFullSprite
                                   : level > 50 ? BatteryLevelMidSprite
                                   : level > 25 ? BatteryLevelLowSprite
                                                : BatteryLevelCriticalSprite;
    }
}

void NuboInfosUI::RefreshInfos() {
    const NuboInfo& info = *_nuboInfo;
    const auto extent = [](engine::Vec3 size) { return fmt::format("{0}x{1}x{2}", size.x, size.y, size.z); };
    const std::pair<std::string_view, std::string> facts[] = {
        {"Username", info.Username()},
        {"MAC address", info.MAC_Address_str()},
        {"HwVersion", info.HwVersion()},
        {"FwVersion", info.FwVersion()},
        {"Serial #", info.SerialNumber()},
        {"HUID", info.HUID()},
        {"Model name", info.ModelName()},
        {"Product dimensions", extent(info.ProductDimensions())},
        {"Active area", extent(info.ActiveArea())},
    };
    std::string text;
    for (const auto& [name, value] : facts) text += fmt::format("{}: {}\n", name, value);
    ProductInfos->set_text(std::move(text));
}

void NuboInfosUI::SetDeviceName(const std::string& name) {
    if (name.empty()) return engine::log_warning("Couldn't change device name, input field text is empty.");
    ProductInfos->set_text("");
    if (!_nuboInfo->SetUsername(name)) return;
    _nuboInfo->UpdateProductInfos();
    SetDeviceNameInputField->set_text("");
}

}  // namespace nubo
