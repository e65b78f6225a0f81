#pragma once

#include "game/mechanics/gadgets/activators/filtered_activator.h"

namespace game {

/// Fires at a contact, but not twice running for one collider, unless its object is a bumper.
///
///     Collision_Activator: {filter: {ball_rock: true}, inactiveTime: 1, activatable: Piston}
class Collision_Activator : public PausingActivator {
public:
    void on_collision_enter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Collider> last_hit_collider;
    bool canCollide = true;
};

}  // namespace game
