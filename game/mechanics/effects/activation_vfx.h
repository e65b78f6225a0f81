#pragma once

#include <vector>

#include "engine/scene/template.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The particles that a gadget shows when it is worked: one copy of an effect at each spawn point.
///
///     ActivationVFX: {effect: effects/activation, vfxSpawnPoints: [.]}
class ActivationVFX : public engine::Component {
public:
    engine::Template effect;  ///< With a particle system at its root. Without one nothing is shown.
    std::vector<engine::Ref<engine::Object>> vfxSpawnPoints;

    static void describe(engine::Describe<ActivationVFX>& type);

    /// With `optimize`, the copies made before are played again.
    void PlayVFX(bool optimize);
    /// Particles already emitted live on.
    void StopVFX();
    /// Destroys the latest copies.
    void ClearVFX();
    bool hasVfxActive() const;
    /// Stops that system after this much game time.
    engine::Routine Hide(engine::Ref<engine::ParticleSystem> vfx, float seconds);

private:
    void on_start() override { initialize(); }
    void initialize();

    std::vector<engine::Ref<engine::ParticleSystem>> vfxInstances;  ///< By spawn point.
    float particlesLifetime = 0;
    bool initialized = false;
};

}  // namespace game
