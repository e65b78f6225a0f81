/*
 * Writes a one-colour LED sequence to the first controller's board and plays it. ResetLed() is
 * static and reaches the board through the newest instance, whose on_create() has fetched the
 * host.
 */
#include "game/mechanics/effects/led_matrix_reset.h"

#include "engine/scene/describe.h"
#include "protocol/blocks/led_config.h"
#include "protocol/device.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"

namespace game {

void LEDMatrixReset::describe(engine::Describe<LEDMatrixReset>& type) {
    type.method("ResetLed", &LEDMatrixReset::ResetLed);
}
ENGINE_TYPE(LEDMatrixReset);

void LEDMatrixReset::on_create() {
    host_ = nubo::NuboHost::Instance();
    I = this;
}

void LEDMatrixReset::ResetLed() {
    using DalvaneAPI::DataBlocks::LEDConfig;
    using DalvaneAPI::DataBlocks::LEDDataBlock;
    constexpr std::uint8_t sequence = 0, player = 0, for_ever = 0, bit_field = 6;

    if (!I || !I->host_) return;
    const auto controller = I->host_->GetController(0);
    // A controller can be there without a board behind it.
    if (!controller || !controller->Nubo()) return;

    LEDConfig config;
    config.set_Mode(LEDConfig::MATRIX_INTENSITY_MODE::FOLLOWMAG);
    config.set_RGB(LEDDataBlock::LED_COLOR_CYAN);
    LEDDataBlock& leds = controller->Nubo()->LED();
    // The sequence is written before it is played, and both calls get the same number and bit
    // field, so that what plays is what was just set.
    leds.Set_Sequence(sequence, config, bit_field);
    leds.Play(player, sequence, sequence, for_ever, bit_field);
}

}  // namespace game
