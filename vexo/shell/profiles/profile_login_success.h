#pragma once

#include "engine/ui/text.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Greets the player, whose name is its data, and closes the panel.
class ProfileLoginSuccess : public BasePopup {
public:
    engine::Ref<engine::ui::Text> connectedText;
    float duration_seconds = 2;  ///< Real time.

    static void describe(engine::Describe<ProfileLoginSuccess>& type);

private:
    void on_enable() override;
    engine::Routine close_later();
};

}  // namespace vexo
