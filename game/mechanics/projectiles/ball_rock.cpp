/*
 * Switches a pooled rock between carried and flying, and reports what it strikes to the level and
 * to its effects. set_free makes the body kinematic or simulated and sets one of two gravity
 * switches; fixed_update then applies the manager's gravity if that one is on. The manager must be
 * set before the rock is freed or returned.
 */
#include "game/mechanics/projectiles/ball_rock.h"

#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/samples_sound.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/effects/impact_marker_vfx.h"
#include "game/mechanics/pieces/structural_element.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"

namespace game {
namespace {

constexpr float slowest_audible_speed = 1;

}  // namespace

void Ball_Rock::describe(engine::Describe<Ball_Rock>& type) {
    type.field("useFakeGravity", &Ball_Rock::useFakeGravity);
    type.property("firstHit", &Ball_Rock::firstHit);
    type.method("put_back_in_pool", &Ball_Rock::put_back_in_pool);
}
ENGINE_TYPE(Ball_Rock);

void Ball_Rock::on_create() {
    rb = object().get<engine::Rigidbody>();
    vfx = object().get<ImpactMarkerVFX>();
}

// Only the switch for the pool's kind of gravity is written; the other keeps the value it had.
void Ball_Rock::set_free(bool free) {
    rb->kinematic = !free;
    (manager->enableFakeGravity ? useFakeGravity : rb->use_gravity) = free;
}

void Ball_Rock::put_back_in_pool() { manager->put_back_in_pool(*this); }

engine::Ref<Ball_Rock> Ball_Rock::new_one() { return manager->instantiate_one(); }

void Ball_Rock::fixed_update() {
    if (useFakeGravity) rb->add_acceleration(manager->fakeGravity);
}

void Ball_Rock::on_collision_enter(const engine::Collision& collision) {
    engine::Object& hit = collision.other;
    const auto block = hit.get<Structural_Element>();
    const auto levels = LevelManager::instance;

    // A touch that is too slow or outside play does not update lastHitted, so a faster one on the
    // same object can still sound later.
    if (lastHitted != &hit && GameManager::activeState == GameState::IN_GAME &&
        length(rb->velocity) >= slowest_audible_speed) {
        lastHitted = hit;
        // Blocks are left out because they play their own sound.
        if (const auto sound = hit.get<SamplesSound>(); sound && !block) sound->Play();
    }
    // The exchange comes first, so the flag rises even without a level. get_one lowers it for the
    // next shot.
    if (!std::exchange(firstHit, true) && levels) levels->ObjectHitCallback(hit);
    if (vfx) vfx->SpawnImpactVFXs(collision, *rb, !block || block->type != Structural_Element::Type::FRAGILE);
    if (levels) levels->TutorialHitCallback(hit);
}

}  // namespace game
