/*
 * Blends the particle systems between their own starting look and a shared minimum. on_create
 * records each system's size and colour as the maximum, and update uses those records by index, so
 * particles must not grow afterwards, or at() throws.
 */
#include "game/mechanics/effects/magnet_vfx_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"

namespace game {

void MagnetVFXController::describe(engine::Describe<MagnetVFXController>& type) {
    type.field("particles", &MagnetVFXController::particles);
    type.field("min_size", &MagnetVFXController::min_size);
    type.field("center", &MagnetVFXController::center);
    type.field("distance_scale", &MagnetVFXController::distance_scale);
    type.field("min_color", &MagnetVFXController::min_color);
}
ENGINE_TYPE(MagnetVFXController);

void MagnetVFXController::on_create() {
    for (const auto& system : particles) {
        max_size.push_back(system->start_size);
        max_color.push_back(system->start_color);
    }
}

void MagnetVFXController::update() {
    // The distance stays squared: an offset of (1, 3) with a scale of 20 gives 10 / 20 = 0.5,
    // halfway to the minimum.
    const float stray = length_squared((center - object().position()).xy()) / distance_scale;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i]->start_color = lerp(max_color.at(i), min_color, stray);
        particles[i]->start_size = engine::lerp(max_size.at(i), min_size, stray);
    }
}

}  // namespace game
