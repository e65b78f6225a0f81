#pragma once

#include "vexo/shell/widgets/generic_game_popup.h"

namespace vexo {

/// Warns when the board's battery is first seen low, and again each time it has fallen further. Never while it charges.
class BatteryWarningPopup : public GenericGamePopup {
public:
    float batteryThreshold = 20;  ///< Percent; low is this or less.
    float batteryDecay = 5;       ///< Points from one warning to the next.

    static void describe(engine::Describe<BatteryWarningPopup>& type);

    void Check();

private:
    void on_start() override;

    float level = 0, lastLevel = -1;
    float levelDiff = 0;  ///< The fall since the last warning or rise.
    bool firstCheck = true;
};

}  // namespace vexo
