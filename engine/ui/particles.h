#pragma once

#include "engine/ui/graphic.h"

namespace engine::ui {

/// Draws the `ParticleSystem` of its object on the canvas, in canvas units.
///
///     ParticleSystem: {rate: 10, speed: 300, start_size: 60, world_space: false}
///     Particles: {}
class Particles final : public Graphic {
public:
    Particles() { touchable = false; }

    void paint(const Brush& brush) const override;
};

}  // namespace engine::ui
