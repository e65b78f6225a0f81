#include "vexo/shell/board/battery_level.h"

#include "engine/scene/describe.h"
#include "vexo/hub/connected_board.h"

namespace vexo {

void BatteryLevel::update() {
    timer += engine::Clock::delta();
    if (timer >= readFrequency) read();
}

void BatteryLevel::read() {
    timer = 0;
    level = static_cast<float>(ConnectedBoard::instance()->get_battery_level());
    fillImg->fill_amount = level < 0 ? 1 : level / 100;
    levelText->set_text(level < 0 ? "USB" : fmt::format("{:.0f}%", level));
}

void BatteryLevel::describe(engine::Describe<BatteryLevel>& type) {
    type.field("fillImg", &BatteryLevel::fillImg);
    type.field("levelText", &BatteryLevel::levelText);
    type.field("readFrequency", &BatteryLevel::readFrequency);
    type.property("level", &BatteryLevel::level);
}
ENGINE_TYPE(BatteryLevel);

}  // namespace vexo
