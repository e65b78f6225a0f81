#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/components/firmware_upgrader.h"

namespace nubo {

/// Runs and watches the `FirmwareUpgrader` on its object. Each button is optional.
///
///     FirmwareUpgradeUI: {Progress_filler: Fill, Progress_label: Percent, StartUpgrade_btn: Start,
///                         AbortUpgrade_btn: Abort, SuspendUpgrade_btn: Suspend, ResumeUpgrade_btn: Resume}
class FirmwareUpgradeUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> Progress_filler;
    engine::Ref<engine::ui::Text> Progress_label;
    engine::Ref<engine::ui::Button> StartUpgrade_btn, AbortUpgrade_btn, SuspendUpgrade_btn, ResumeUpgrade_btn;

    static void describe(engine::Describe<FirmwareUpgradeUI>& type);

    void ClearUI();

private:
    void on_start() override;
    void update() override;

    void bind(engine::Ref<engine::ui::Button> button, std::string_view name, void (FirmwareUpgradeUI::*handler)());
    void start();
    void abort();
    void suspend();
    void resume();
    void show_success();

    engine::Ref<FirmwareUpgrader> _upgrader;
    float _upgradeElapsedTime = 0;  ///< Game seconds of running, since the last start.
    bool _upgradeDone = false;      ///< Success has been shown, and is not shown again for the same upgrade.
};

}  // namespace nubo
