#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "sdk/components/nubo_info.h"

namespace nubo {

/// Shows what the `NuboInfo` that comes before it on its object knows, and renames the board.
///
///     NuboInfosUI: {ProductInfos: Facts, BatteryLevelIcon: Battery, SetDeviceNameButton: Rename,
///                   SetDeviceNameInputField: Name, BatteryLevelFullSprite: art/samples/battery_full.svg, ...}
class NuboInfosUI : public engine::Component {
public:
    using Sprite = std::shared_ptr<engine::Sprite>;

    engine::Ref<engine::ui::Text> ProductInfos;
    engine::Ref<engine::ui::Image> BatteryLevelIcon;
    /// From 76, 51 and 26 percent, and below.
    Sprite BatteryLevelFullSprite, BatteryLevelMidSprite, BatteryLevelLowSprite, BatteryLevelCriticalSprite;
    Sprite BatteryChargingSprite;
    engine::Ref<engine::ui::Button> SetDeviceNameButton;
    engine::Ref<engine::ui::InputField> SetDeviceNameInputField;

    static void describe(engine::Describe<NuboInfosUI>& type);

    void SetDeviceName(const std::string& name);
    void RefreshInfos();
    void RefreshBatteryState();

private:
    void on_start() override;
    void update() override;

    engine::Ref<NuboInfo> _nuboInfo;
    /// Set on the delivering thread, and taken on the main one.
    std::atomic<bool> _batteryStatusUpdate = false, _productInfosUpdate = false, _resetUI = false;
};

}  // namespace nubo
