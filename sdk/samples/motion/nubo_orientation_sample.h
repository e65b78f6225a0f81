#pragma once

#include "engine/ui/controls/input_field.h"
#include "protocol/blocks/led_block.h"
#include "sdk/components/nubo_orientation.h"

namespace nubo {

/// Lights a pattern for each orientation that the `NuboOrientation` on its object reports, and can take the player's
/// hand from which way round the board is.
///
///     NuboOrientationSample: {ThresholdAngleInputField: Angle, AutomaticallyDetectDominantHand: true}
class NuboOrientationSample : public engine::Component {
public:
    engine::Ref<engine::ui::InputField> ThresholdAngleInputField;  ///< Optional; whole degrees.
    bool AutomaticallyDetectDominantHand = false;

    static void describe(engine::Describe<NuboOrientationSample>& type);

    void OnThresholdAngleChange(int newAngle) { _nuboOrientation->ChangeDetectionAngle(newAngle); }
    /// These three run on the delivering thread.
    void LightUpLEDPattern(NuboOrientation::Orientation orientation);
    void SetLEDsMode(std::uint16_t selectedLeds, DalvaneAPI::DataBlocks::LEDDataBlock::MATRIX_INTENSITY_MODE mode,
                     DalvaneAPI::DataBlocks::Rgb rgb);
    void UpdateControllerDominantHand(NuboOrientation::DepthAxis depthAxis);

private:
    void on_start() override;
    /// For good: enabling it again does not bring the handlers back.
    void on_disable() override;
    void take_angle(const std::string& text);

    engine::Ref<NuboOrientation> _nuboOrientation;
};

}  // namespace nubo
