#pragma once

// Holds CreditsPopup.

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// A popup that is reached from the settings, and leads back to them.
class SettingsPage : public BasePopup {
protected:
    void on_enable() override;
};

/// All of it is in its template.
class CreditsPopup : public SettingsPage {};

}  // namespace vexo
