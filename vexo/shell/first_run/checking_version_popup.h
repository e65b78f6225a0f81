#pragma once

#include "engine/ui/text.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Waits for the hub's version check, and then lets the scan begin, unless the app must be updated first.
class CheckingVersionPopup : public BasePopup {
public:
    engine::Ref<engine::ui::Text> titlePanelText, panelText;
    engine::Ref<engine::Object> noButtonContainer;  ///< Shown when the app is up to date.
    engine::Ref<engine::Object> buttonContainer;    ///< Shown when it must be updated.
    engine::Ref<engine::Object> scanningIcon;
    float iconRotationSpeed = 20;  ///< Degrees a frame.

    static void describe(engine::Describe<CheckingVersionPopup>& type);

    void GoToStoreButton();

private:
    void on_start() override { start_routine(check()); }
    engine::Routine check();
};

}  // namespace vexo
