/*
 * Leaves the painting to the object's ParticleSystem, and paints nothing without one.
 */
#include "engine/ui/particles.h"

#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"

namespace engine::ui {

void Particles::paint(const Brush& brush) const {
    if (const auto system = object().get<ParticleSystem>()) {
        // Particles in world space must not be moved by the object again.
        system->paint(brush.painter, system->world_space ? Mat4{} : object().local_to_world());
    }
}
ENGINE_TYPE(Particles);

}  // namespace engine::ui
