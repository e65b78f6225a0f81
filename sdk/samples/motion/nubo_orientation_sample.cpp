#include "sdk/samples/motion/nubo_orientation_sample.h"

#include <sstream>

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

using DalvaneAPI::DataBlocks::LEDConfig;
using DalvaneAPI::DataBlocks::LEDDataBlock;

void NuboOrientationSample::describe(engine::Describe<NuboOrientationSample>& type) {
    type.field("ThresholdAngleInputField", &NuboOrientationSample::ThresholdAngleInputField);
    type.field("AutomaticallyDetectDominantHand", &NuboOrientationSample::AutomaticallyDetectDominantHand);
}
ENGINE_TYPE(NuboOrientationSample);

void NuboOrientationSample::on_start() {
    _nuboOrientation = object().get<NuboOrientation>();
    _nuboOrientation->OnOrientationChange.add(*this, &NuboOrientationSample::LightUpLEDPattern);
    _nuboOrientation->OnDepthAxisChange.add(*this, &NuboOrientationSample::UpdateControllerDominantHand);
    if (ThresholdAngleInputField) ThresholdAngleInputField->on_entered.add(*this, &NuboOrientationSample::take_angle);
}

void NuboOrientationSample::on_disable() {
    if (!_nuboOrientation) return;
    _nuboOrientation->OnOrientationChange.remove(*this);
    _nuboOrientation->OnDepthAxisChange.remove(*this);
}

void NuboOrientationSample::take_angle(const std::string& text) {
    std::istringstream words(text);
    int angle = 0;
    if (std::string rest; !(words >> angle) || words >> rest)
        return engine::log_error("The angle \"{}\" is not a whole number.", text);
    OnThresholdAngleChange(angle);
}

void NuboOrientationSample::LightUpLEDPattern(NuboOrientation::Orientation orientation) {
    struct Pattern {
        std::uint16_t mask;
        DalvaneAPI::DataBlocks::Rgb colour;
    };
    constexpr Pattern by_orientation[] = {{0xE99E, LEDDataBlock::LED_COLOR_CYAN},
                                          {0x5AF0, LEDDataBlock::LED_COLOR_GREEN},
                                          {0xF999, LEDDataBlock::LED_COLOR_BLUE},
                                          {0xF880, LEDDataBlock::LED_COLOR_RED}};
    if (const auto index = static_cast<std::size_t>(orientation); index < std::size(by_orientation)) {
        SetLEDsMode(by_orientation[index].mask, LEDConfig::MATRIX_INTENSITY_MODE::ON, by_orientation[index].colour);
    }
}

void NuboOrientationSample::SetLEDsMode(std::uint16_t selectedLeds, LEDConfig::MATRIX_INTENSITY_MODE mode,
                                        DalvaneAPI::DataBlocks::Rgb rgb) {
    const auto controller = _nuboOrientation ? _nuboOrientation->Controller() : nullptr;
    const auto board = controller ? controller->Nubo() : nullptr;
    if (board) board->LED().Set_Mode(LEDConfig(LEDConfig::MATRIX_GROUP::G_0_15, selectedLeds, rgb, 50, mode, 0, 2, 1));
}

void NuboOrientationSample::UpdateControllerDominantHand(NuboOrientation::DepthAxis depthAxis) {
    using enum NuboOrientation::DepthAxis;
    const auto controller = _nuboOrientation->Controller();
    if (AutomaticallyDetectDominantHand && controller && (depthAxis == X || depthAxis == MINUS_X))
        controller->LeftHanded = depthAxis == X;
}

}  // namespace nubo
