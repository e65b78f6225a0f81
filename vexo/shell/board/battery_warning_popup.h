#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "vexo/shell/widgets/generic_game_popup.h"

namespace vexo {

/// Warns when the board's battery is first seen low, and again each time it has fallen further. Never while it charges.
///
/// It shows over any screen, so it has several places to stand, and takes the first that leaves every text and every
/// thing to touch in sight, and as many pictures as it can. While it shows, it moves when what is under it changes.
class BatteryWarningPopup : public GenericGamePopup {
public:
    float batteryThreshold = 20;  ///< Percent; low is this or less.
    float batteryDecay = 5;       ///< Points from one warning to the next.
    /// Empty boxes where it may stand, in order of preference. Its first child takes the box of the one chosen.
    std::vector<engine::Ref<engine::Object>> spots;

    static void describe(engine::Describe<BatteryWarningPopup>& type);

    void Check();
    /// The texts and controls that it hides where it stands now.
    std::vector<std::string> Covers() const;

private:
    void on_start() override;
    void update() override;

    struct Hidden {
        std::vector<std::string> things;  ///< Texts and controls, which must stay in sight.
        std::size_t pictures = 0;         ///< Which had better.
        std::size_t cost() const { return things.size() * 100 + pictures; }
    };
    Hidden hidden_under(engine::Rect area) const;
    void stand_clear(bool afresh);

    float level = 0, lastLevel = -1;
    float levelDiff = 0;  ///< The fall since the last warning or rise.
    bool firstCheck = true;
    bool was_open = false;
};

}  // namespace vexo
