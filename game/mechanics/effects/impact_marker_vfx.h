#pragma once

#include "engine/scene/template.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// The puff where a rock first strikes: one for each shot.
class ImpactMarkerVFX : public engine::Component {
public:
    engine::Template vfxParticles;

    static void describe(engine::Describe<ImpactMarkerVFX>& type);

    /// Only the collision is consulted.
    void SpawnImpactVFXs(const engine::Collision& collision, const engine::Rigidbody& body, bool spawnMarker);
    /// Readies it for another shot.
    void InitImpactCount() { numMarker = 0; }

    engine::Vec3 hitPosition;  ///< Of the latest contact.

private:
    void on_create() override;

    float particlesLifetime = 0;
    int numMarker = 0;
};

}  // namespace game
