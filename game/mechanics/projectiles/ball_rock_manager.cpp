/*
 * Lends out rocks from a pool and takes them back. taken lists those in use with the newest at the
 * front, so its back is the one to recall when none is left. New and returned rocks share one
 * resting state: inactive and parented to the manager.
 */
#include "game/mechanics/projectiles/ball_rock_manager.h"

#include "engine/physics/queries.h"
#include "engine/scene/describe.h"
#include "game/mechanics/effects/impact_marker_vfx.h"

namespace game {

void Ball_Rock_Manager::describe(engine::Describe<Ball_Rock_Manager>& type) {
    type.field("ball_rock_template", &Ball_Rock_Manager::ball_rock_template);
    type.field("enableFakeGravity", &Ball_Rock_Manager::enableFakeGravity);
    type.field("fakeGravity", &Ball_Rock_Manager::fakeGravity).in("cm/s²");
    type.field("initial_pool_size", &Ball_Rock_Manager::initial_pool_size).at_least(0);
    type.property("taken", [](const Ball_Rock_Manager& self) { return self.taken.size(); });
}
ENGINE_TYPE(Ball_Rock_Manager);

void Ball_Rock_Manager::on_create() {
    spawner_ = ball_rock_template.read<Ball_Rock>();
    if (!spawner_) throw std::invalid_argument("ball_rock_template needs a Ball_Rock at its root");
    // This must precede pool.init, because new_one on the spawner reaches instantiate_one through
    // this pointer.
    spawner_->manager = this;
    pool.init(*spawner_, initial_pool_size);
}

void Ball_Rock_Manager::on_destroy() {
    // A rock in use may sit under another parent, so each is destroyed here rather than left to go
    // with the manager's children.
    for (const auto& rock : pool._pool) {
        if (rock) engine::destroy(rock->object());
    }
}

engine::Ref<Ball_Rock> Ball_Rock_Manager::get_one() {
    if (pool.is_full() && !taken.empty()) put_back_in_pool(*taken.back());

    const engine::Ref<Ball_Rock> rock = pool.take_away();
    taken.push_front(rock);
    rock->firstHit = false;
    if (rock->vfx) rock->vfx->InitImpactCount();
    return rock;
}

void Ball_Rock_Manager::put_back_in_pool(Ball_Rock& e) {
    // If the pool refuses the rock, nothing else changes, so use_count and on_recalled move only
    // with a real return.
    if (!pool.put_back(e)) return;
    std::erase(taken, &e);
    ++e.use_count;
    // Holders are told before the rock is moved and deactivated, and they already see the raised
    // use_count.
    e.on_recalled();
    e.object().set_parent(object());
    e.object().set_active(false);
}

engine::Ref<Ball_Rock> Ball_Rock_Manager::instantiate_one() {
    const auto rock = engine::instantiate(ball_rock_template, {.parent = object(), .active = false})->get<Ball_Rock>();
    rock->manager = this;
    return rock;
}

engine::Vec3 Ball_Rock_Manager::gravity() const { return enableFakeGravity ? fakeGravity : engine::gravity; }

}  // namespace game
