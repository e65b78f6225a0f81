/*
 * Puts a puff at the first contact of a shot and destroys it after the effect's own duration.
 * numMarker holds back further puffs until InitImpactCount() clears it, while hitPosition follows
 * every collision reported.
 */
#include "game/mechanics/effects/impact_marker_vfx.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/mechanics/effects/one_shot.h"

namespace game {

void ImpactMarkerVFX::describe(engine::Describe<ImpactMarkerVFX>& type) {
    type.field("vfxParticles", &ImpactMarkerVFX::vfxParticles);
    type.property("hitPosition", &ImpactMarkerVFX::hitPosition);
    type.property("numMarker", &ImpactMarkerVFX::numMarker);
}
ENGINE_TYPE(ImpactMarkerVFX);

void ImpactMarkerVFX::on_create() { particlesLifetime = effect_duration(vfxParticles); }

void ImpactMarkerVFX::SpawnImpactVFXs(const engine::Collision& collision, const engine::Rigidbody&, bool) {
    // Needs a collision with at least one contact.
    hitPosition = collision.contacts.front().position;
    if (numMarker > 0 || !vfxParticles) return;
    const auto puff = engine::instantiate(vfxParticles, {.position = hitPosition, .rotation = engine::Quat::identity});
    engine::destroy_after(puff, particlesLifetime);
    ++numMarker;
}

}  // namespace game
