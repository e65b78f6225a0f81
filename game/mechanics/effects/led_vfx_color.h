#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Colours the board's LEDs as the screen shows them, each a particle system.
class LedVFXColor : public engine::Component {
public:
    engine::Color color;  ///< The latest one asked for.
    std::vector<engine::Ref<engine::ParticleSystem>> leds;
    float duration = 1;    ///< Seconds of game time for a change.
    float pulseTime = 10;  ///< Seconds for which a pulse glows; it is then dark for as long.

    static void describe(engine::Describe<LedVFXColor>& type);

    /// Over `duration` unless given another. A change that is under way goes on beside it.
    void ChangeColor(engine::Color colour, float customDuration = 0);
    /// Moves each this share of the way.
    void SetLedsColor(engine::Color colour, float t);
    void Pulse(bool enable);

private:
    engine::Routine blend(engine::Color colour, float seconds);
    engine::Routine pulse();

    engine::RoutineHandle pulseCO;
};

}  // namespace game
