#pragma once

#include "engine/physics/rigidbody.h"

namespace game {

/// Takes its object out of play for a while, and brings it back at rest.
///
///     Respawner: {respawnPoint: Nest, delay: 2}
class Respawner : public engine::Component {
public:
    engine::Ref<engine::Object> respawnPoint;
    float delay = 0;  ///< Seconds of game time.
    engine::Event<> respawnEvent;
    bool isActive = true;

    static void describe(engine::Describe<Respawner>& type);

    void Respawn();
    /// With another delay. During a respawn it only sets the delay for the next one.
    void ForcedRespawn(float forced_delay);
    void SetActive(bool active) { isActive = active; }

private:
    void on_create() override { rb = object().get<engine::Rigidbody>(); }
    engine::Routine respawn();

    engine::Ref<engine::Rigidbody> rb;
    float forcedDelay = -1;  ///< Negative for none.
    bool respawning = false;
};

}  // namespace game
