/*
 * Changes the start colour of a set of particle systems through routines that take one step a
 * frame. A blend moves the whole colour, alpha included, while a pulse sets only the alpha, so
 * both write to the same value when they run together.
 */
#include "game/mechanics/effects/led_vfx_color.h"

#include <cmath>

#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"

namespace game {

void LedVFXColor::describe(engine::Describe<LedVFXColor>& type) {
    type.field("color", &LedVFXColor::color);
    type.field("leds", &LedVFXColor::leds);
    type.field("duration", &LedVFXColor::duration);
    type.field("pulseTime", &LedVFXColor::pulseTime);
    type.method("ChangeColor", &LedVFXColor::ChangeColor);
    type.method("SetLedsColor", &LedVFXColor::SetLedsColor);
    type.method("Pulse", &LedVFXColor::Pulse);
}
ENGINE_TYPE(LedVFXColor);

void LedVFXColor::ChangeColor(engine::Color colour, float customDuration) {
    color = colour;
    start_routine(blend(colour, customDuration > 0 ? customDuration : duration));
}

void LedVFXColor::SetLedsColor(engine::Color colour, float t) {
    for (const auto& led : leds) led->start_color = lerp(led->start_color, colour, t);
}

void LedVFXColor::Pulse(bool enable) {
    // Stopping the old routine first keeps two pulses from running at once.
    pulseCO.stop();
    if (enable) pulseCO = start_routine(pulse());
}

engine::Routine LedVFXColor::blend(engine::Color colour, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += engine::Clock::delta()) {
        // Each step starts from the present colour, so the shares compound: steps at 0.25, 0.5 and
        // 0.75 leave 0.75, 0.375 and about 0.09 of the difference.
        SetLedsColor(colour, elapsed / seconds);
        co_await engine::next_frame();
    }
}

engine::Routine LedVFXColor::pulse() {
    for (float elapsed = 0;; elapsed += engine::Clock::delta()) {
        // The factor 1.2 flattens the peak: with a pulseTime of 10, alpha stays at 1 from about
        // 3.1 to 6.9 seconds.
        const float alpha = engine::clamp01(std::sin(elapsed * engine::pi / pulseTime) * 1.2f);
        for (const auto& led : leds) led->start_color.a = alpha;
        co_await engine::next_frame();
    }
}

}  // namespace game
