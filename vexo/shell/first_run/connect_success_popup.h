#pragma once

#include "engine/ui/text.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Names the board that was connected, which is its data. Then the sync follows, or after a reconnection the panel
/// closes.
class ConnectSuccessPopup : public BasePopup {
public:
    engine::Ref<engine::ui::Text> connectedText;
    float duration_seconds = 2;  ///< Real time.

    static void describe(engine::Describe<ConnectSuccessPopup>& type);

private:
    void on_enable() override;
    engine::Routine move_on();
};

}  // namespace vexo
