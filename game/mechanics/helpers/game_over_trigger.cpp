/*
 * Leads both solid contacts and trigger entries to one check, which fails the level. The first hit
 * sets the flag on the other triggers as well, so that a key that goes on to touch another of them
 * does not fail the level again.
 */
#include "game/mechanics/helpers/game_over_trigger.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/levels/level_manager.h"
#include "game/mechanics/pieces/cage.h"

namespace game {

void GameOverTrigger::describe(engine::Describe<GameOverTrigger>& type) {
    type.property("triggered", &GameOverTrigger::triggered);
}
ENGINE_TYPE(GameOverTrigger);

void GameOverTrigger::on_collision_enter(const engine::Collision& collision) { fail_if_key(collision.other); }

void GameOverTrigger::on_trigger_enter(engine::Collider& other) { fail_if_key(other.object()); }

void GameOverTrigger::fail_if_key(const engine::Object& other) {
    // The tag may sit on the object that was hit or on its direct parent; a grandparent's tag does
    // not count.
    if (triggered || !(other.tag() == key_tag || (other.parent() && other.parent()->tag() == key_tag))) return;
    if (LevelManager::instance) LevelManager::instance->LevelFailed(false);
    for (const auto& trigger : engine::find_components<GameOverTrigger>()) trigger->triggered = true;
}

}  // namespace game
