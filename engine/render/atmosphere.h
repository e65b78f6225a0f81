#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

/// Ambient light, fog, sky and wind. One on a camera's object is that camera's own; other cameras use the one enabled
/// last, and without any, these defaults and no sky.
class Atmosphere : public Component {
public:
    Color ambient_sky{0.66f, 0.69f, 0.76f};     ///< Falls on what faces up.
    Color ambient_ground{0.50f, 0.45f, 0.42f};  ///< Falls on what faces down.
    Color rim{0.18f, 0.17f, 0.15f};             ///< Brightens outlines.

    Color fog{1, 1, 1, 0};  ///< Alpha is how much it hides at `fog_end`.
    float fog_start = 60, fog_end = 250;

    Color horizon{0.87f, 0.94f, 0.96f};
    Color middle{0.56f, 0.80f, 0.95f};
    Color zenith{0.27f, 0.58f, 0.90f};
    float sky_height = 25;      ///< Degrees above the horizon at which the sky is `zenith`.
    Color glow = Color::clear;  ///< A halo in the sky; alpha is its strength.
    Vec3 glow_direction{0.4f, 0.2f, 1};

    float wind = 1;  ///< Multiplies every vertex's sway.

    static void describe(Describe<Atmosphere>& type);

private:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
