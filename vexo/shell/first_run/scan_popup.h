#pragma once

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Shown while boards are looked for.
class ScanPopup : public BasePopup {
public:
    engine::Ref<engine::Object> scanningIcon;
    float iconRotationSpeed = 20;  ///< Degrees a frame.

    static void describe(engine::Describe<ScanPopup>& type);

    bool scanning() const { return active_and_enabled(); }

private:
    void update() override;
};

}  // namespace vexo
