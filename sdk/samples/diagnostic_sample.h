#pragma once

#include "engine/ui/controls/button.h"
#include "sdk/components/diagnostic_manager.h"

namespace nubo {

/// Five buttons for the `DiagnosticManager` on its object. The answers go to the `DebugConsole`.
///
///     DiagnosticSample: {fullDiagnosticButton: All, IMUDiagnosticButton: Motion, RFIDDiagnosticButton: Tags,
///                        BLEDiagnosticButton: Radio, LEDDiagnosticButton: Lights}
class DiagnosticSample : public engine::Component {
public:
    engine::Ref<engine::ui::Button> fullDiagnosticButton, IMUDiagnosticButton, RFIDDiagnosticButton,
        BLEDiagnosticButton, LEDDiagnosticButton;

    static void describe(engine::Describe<DiagnosticSample>& type);

    /// Any thread.
    static void ShowDiagnostic(const DiagnosticManager::DiagnosticDTO& dto);

private:
    void on_start() override;
    /// For good: enabling it again does not bring the handler back.
    void on_disable() override { showing_.reset(); }

    engine::Subscription showing_;
};

}  // namespace nubo
