#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vexo {

/// The board's battery, as a gauge and a text.
class BatteryLevel : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fillImg;
    engine::Ref<engine::ui::Text> levelText;
    float readFrequency = 5;  ///< Seconds between two readings.

    static void describe(engine::Describe<BatteryLevel>& type);

private:
    void on_start() override { read(); }
    void update() override;
    void read();

    float level = 0;  ///< Percent; negative when the board reports none.
    float timer = 0;
};

}  // namespace vexo
