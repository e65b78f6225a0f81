/*
 * Hides the object at a far point, waits, and puts it back at the respawn point without speed.
 * Respawn() and ForcedRespawn() lead to the same routine, and the respawning flag keeps a second
 * one from starting meanwhile. isActive is checked only on the way in, so switching it off does
 * not stop a respawn under way.
 */
#include "game/mechanics/helpers/respawner.h"

#include "engine/scene/describe.h"

namespace game {
namespace {

/// Below the ground and behind the catapult, where the camera does not look.
constexpr engine::Vec3 out_of_play{0, -2, -20};

}  // namespace

void Respawner::describe(engine::Describe<Respawner>& type) {
    type.field("respawnPoint", &Respawner::respawnPoint);
    type.field("delay", &Respawner::delay).in("s").at_least(0);
    type.field("respawnEvent", &Respawner::respawnEvent);
    type.field("isActive", &Respawner::isActive);
    type.property("respawning", &Respawner::respawning);
    type.method("Respawn", &Respawner::Respawn);
    type.method("ForcedRespawn", &Respawner::ForcedRespawn);
    type.method("SetActive", &Respawner::SetActive);
}
ENGINE_TYPE(Respawner);

void Respawner::Respawn() {
    if (!isActive || respawning) return;
    respawning = true;
    start_routine(respawn());
}

void Respawner::ForcedRespawn(float forced_delay) {
    if (!isActive) return;
    forcedDelay = forced_delay;
    Respawn();
}

engine::Routine Respawner::respawn() {
    object().set_position(out_of_play);
    // Zero counts as a forced delay. The choice is noted before the wait, so a forced delay that
    // arrives during an ordinary respawn is not cleared below and serves the next one.
    const bool forced = forcedDelay >= 0;
    co_await engine::seconds(forced ? forcedDelay : delay);
    if (forced) forcedDelay = -1;

    // This drops the speed that the body had before or gathered during the wait, which would
    // otherwise carry it away from the respawn point.
    if (rb) rb->velocity = rb->angular_velocity = {};
    object().set_pose(respawnPoint->position(), respawnPoint->rotation());
    // The flag is still set here, so a listener that calls Respawn() at once is ignored.
    respawnEvent();
    respawning = false;
}

}  // namespace game
