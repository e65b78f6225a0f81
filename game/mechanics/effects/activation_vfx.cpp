/*
 * Keeps one particle system for each spawn point and plays, stops or destroys them together.
 * vfxInstances runs parallel to vfxSpawnPoints: PlayVFX() fills it by index, and the other methods
 * walk it and pass over empty entries.
 */
#include "game/mechanics/effects/activation_vfx.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"
#include "game/mechanics/effects/one_shot.h"

namespace game {

void ActivationVFX::describe(engine::Describe<ActivationVFX>& type) {
    type.field("effect", &ActivationVFX::effect);
    type.field("vfxSpawnPoints", &ActivationVFX::vfxSpawnPoints);
    type.property("particlesLifetime", &ActivationVFX::particlesLifetime);
    type.property("hasVfxActive", &ActivationVFX::hasVfxActive);
    type.method("PlayVFX", &ActivationVFX::PlayVFX);
    type.method("StopVFX", &ActivationVFX::StopVFX);
    type.method("ClearVFX", &ActivationVFX::ClearVFX);
}
ENGINE_TYPE(ActivationVFX);

void ActivationVFX::initialize() {
    // The flag lets PlayVFX() come before on_start(): whichever is first measures the effect, and
    // the other does nothing.
    if (!std::exchange(initialized, true)) particlesLifetime = effect_duration(effect);
}

void ActivationVFX::PlayVFX(bool optimize) {
    initialize();
    if (!effect) return;
    vfxInstances.resize(vfxSpawnPoints.size());
    for (std::size_t i = 0; i < vfxSpawnPoints.size(); ++i) {
        const auto point = vfxSpawnPoints[i];
        auto& particles = vfxInstances[i];
        // A point that is gone gets no new copy, but one made for it earlier still plays.
        if (point && (!optimize || !particles)) {
            particles = engine::instantiate(effect, {point, point->position(), point->rotation()})
                            ->get<engine::ParticleSystem>();
        }
        if (particles) particles->play();
    }
}

void ActivationVFX::StopVFX() {
    for (const auto& particles : vfxInstances) {
        if (particles) particles->stop();
    }
}

void ActivationVFX::ClearVFX() {
    for (auto& particles : vfxInstances) {
        // The slot is emptied as its object is destroyed, so the next PlayVFX() makes a new copy
        // even with `optimize`.
        if (particles) engine::destroy(std::exchange(particles, {})->object());
    }
}

bool ActivationVFX::hasVfxActive() const {
    return std::ranges::any_of(vfxInstances, [](const auto& particles) { return particles && particles->playing(); });
}

engine::Routine ActivationVFX::Hide(engine::Ref<engine::ParticleSystem> vfx, float seconds) {
    co_await engine::seconds(seconds);
    // The system may have been destroyed during the wait.
    if (vfx) vfx->stop();
}

}  // namespace game
