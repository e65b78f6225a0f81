/*
 * Spawns effects that clean up after themselves: play_once instantiates the template and schedules
 * the copy's removal after the time effect_duration reads from the template, not from the copy.
 */
#include "game/mechanics/effects/one_shot.h"

#include "engine/render/particle_system.h"

namespace game {

float effect_duration(const engine::Template& effect) {
    const auto particles = effect ? effect.read<engine::ParticleSystem>() : nullptr;
    return particles ? particles->duration : 0;
}

void play_once(const engine::Template& effect, engine::Vec3 position, engine::Quat rotation) {
    if (!effect) return;
    engine::destroy_after(engine::instantiate(effect, {.position = position, .rotation = rotation}),
                          effect_duration(effect));
}

}  // namespace game
