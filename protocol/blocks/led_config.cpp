#include "protocol/blocks/led_config.h"

#include <cmath>
#include <stdexcept>

namespace DalvaneAPI::DataBlocks {
namespace {

constexpr float codes_per_period = 255;
constexpr float codes_per_hertz = 16;
constexpr float codes_per_second = 8;

/// The nearest code, ties to even.
std::uint8_t encode(float value, float codes_per_unit) {
    return static_cast<std::uint8_t>(std::lrint(value * codes_per_unit));
}

void require(bool in_range, const char* parameter) {
    if (!in_range) throw std::out_of_range(parameter);
}

}  // namespace

const LEDConfig LEDConfig::BuiltInConfig;

LEDConfig::LEDConfig(MATRIX_GROUP group, std::uint16_t selectionMask, Rgb rgb, std::uint8_t intensity,
                     MATRIX_INTENSITY_MODE intensityMode, float phaseDiff, float frequency, float duration)
    : _group(group), _mask(selectionMask), _rgb(rgb), _intensity(intensity), _mode(intensityMode) {
    set_PhaseDiff(phaseDiff);
    set_Frequency(frequency);
    set_Duration(duration);
}

float LEDConfig::PhaseDiff() const { return _phaseDiff / codes_per_period; }
float LEDConfig::Frequency() const { return _frequency / codes_per_hertz; }
float LEDConfig::Duration() const { return _duration / codes_per_second; }

void LEDConfig::set_PhaseDiff(float phaseDiff) {
    require(phaseDiff >= 0 && phaseDiff <= 1, "phaseDiff");
    _phaseDiff = encode(phaseDiff, codes_per_period);
}

void LEDConfig::set_Frequency(float frequency) {
    require(frequency >= 0 && frequency <= 15, "frequency");
    _frequency = encode(frequency, codes_per_hertz);
}

void LEDConfig::set_Duration(float duration) {
    require(duration > 0 && duration <= 31, "duration");
    _duration = encode(duration, codes_per_second);
}

std::array<std::uint8_t, 11> LEDConfig::ToArray() const {
    return {static_cast<std::uint8_t>(_group),
            static_cast<std::uint8_t>(_mask),
            static_cast<std::uint8_t>(_mask >> 8),
            _rgb[0],
            _rgb[1],
            _rgb[2],
            _intensity,
            static_cast<std::uint8_t>(_mode),
            _phaseDiff,
            _frequency,
            _duration};
}

}  // namespace DalvaneAPI::DataBlocks
