#include "vexo/shell/board/battery_warning_popup.h"

#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/nubo.h"

namespace vexo {

void BatteryWarningPopup::on_start() {
    GenericGamePopup::on_start();
    // A wired board reports on its own thread.
    Nubo::instance->dlv_info->OnBatteryStatusChange.add(*this, [self = engine::Ref(*this)] {
        engine::post([self] {
            if (self) self->Check();
        });
    });
}

void BatteryWarningPopup::Check() {
    if (Nubo::instance->is_battery_charging()) return;
    level = static_cast<float>(Nubo::instance->get_battery_level());
    if (lastLevel < 0) lastLevel = level;
    if (level > batteryThreshold) return;

    levelDiff = std::exchange(firstCheck, false) ? batteryDecay : levelDiff + lastLevel - level;
    lastLevel = level;
    const bool warns = levelDiff >= batteryDecay;
    if (warns && !IsOpen()) Open();
    if (warns || levelDiff < 0) levelDiff = 0;
}

void BatteryWarningPopup::describe(engine::Describe<BatteryWarningPopup>& type) {
    type.extends<GenericGamePopup>();
    type.field("batteryThreshold", &BatteryWarningPopup::batteryThreshold);
    type.field("batteryDecay", &BatteryWarningPopup::batteryDecay);
    type.property("level", &BatteryWarningPopup::level);
    type.method("Check", &BatteryWarningPopup::Check);
}
ENGINE_TYPE(BatteryWarningPopup);

}  // namespace vexo
