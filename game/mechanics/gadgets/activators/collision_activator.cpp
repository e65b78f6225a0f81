/*
 * Fires on accepted contacts and remembers the last collider. A contact with a different accepted
 * collider replaces it, after which the first one can fire again.
 */
#include "game/mechanics/gadgets/activators/collision_activator.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/mechanics/pieces/bumper.h"

namespace game {

ENGINE_TYPE(Collision_Activator);

void Collision_Activator::on_collision_enter(const engine::Collision& collision) {
    if (!canCollide || !accepts(collision.other_collider)) return;
    if (last_hit_collider == &collision.other_collider && !object().get<Bumper>()) return;
    last_hit_collider = collision.other_collider;
    fire(canCollide);
}

}  // namespace game
