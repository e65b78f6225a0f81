#include "sdk/utility/led_colors.h"

namespace nubo {

std::uint8_t to_led_level(float share) { return static_cast<std::uint8_t>(engine::clamp01(share) * 255); }

DalvaneAPI::DataBlocks::Rgb ColorToRGBArray(engine::Color c) {
    return {to_led_level(c.r), to_led_level(c.g), to_led_level(c.b)};
}

}  // namespace nubo
