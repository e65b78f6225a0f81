#pragma once

#include "protocol/blocks/led_block.h"

namespace DalvaneAPI::DataBlocks {

/// One step of an LED sequence: which LEDs light, how, and for how long. A plain value.
///
/// The three timed values are stored as byte codes, so they read back rounded. Their setters throw
/// `std::out_of_range`, naming the parameter, and then leave the step as it was.
class LEDConfig {
public:
    using MATRIX_GROUP = LEDDataBlock::MATRIX_GROUP;
    using MATRIX_INTENSITY_MODE = LEDDataBlock::MATRIX_INTENSITY_MODE;

    static const LEDConfig BuiltInConfig;

    /// The whole matrix breathes white at 1 Hz for 3 s.
    LEDConfig() = default;
    LEDConfig(MATRIX_GROUP group, std::uint16_t selectionMask, Rgb rgb, std::uint8_t intensity,
              MATRIX_INTENSITY_MODE intensityMode, float phaseDiff, float frequency, float duration);

    MATRIX_GROUP Group() const { return _group; }
    std::uint16_t Mask() const { return _mask; }
    Rgb RGB() const { return _rgb; }
    std::uint8_t Intensity() const { return _intensity; }
    MATRIX_INTENSITY_MODE Mode() const { return _mode; }
    float PhaseDiff() const;
    float Frequency() const;
    float Duration() const;

    void set_Group(MATRIX_GROUP group) { _group = group; }
    void set_Mask(std::uint16_t mask) { _mask = mask; }
    void set_RGB(Rgb rgb) { _rgb = rgb; }
    void set_Intensity(std::uint8_t intensity) { _intensity = intensity; }
    void set_Mode(MATRIX_INTENSITY_MODE mode) { _mode = mode; }
    void set_PhaseDiff(float phaseDiff);  ///< Periods, 0 to 1, in steps of 1/255.
    void set_Frequency(float frequency);  ///< Hertz, 0 to 15, in steps of 1/16.
    void set_Duration(float duration);    ///< Seconds, above 0 and up to 31, in steps of 1/8.

    /// The step as it travels.
    std::array<std::uint8_t, 11> ToArray() const;

private:
    MATRIX_GROUP _group = MATRIX_GROUP::G_0_15;
    std::uint16_t _mask = 0xFFFF;
    Rgb _rgb = LEDDataBlock::LED_COLOR_WHITE;
    std::uint8_t _intensity = 255;
    MATRIX_INTENSITY_MODE _mode = MATRIX_INTENSITY_MODE::BREATH;
    std::uint8_t _phaseDiff = 0;
    std::uint8_t _frequency = 16;
    std::uint8_t _duration = 24;
};

}  // namespace DalvaneAPI::DataBlocks
