#pragma once

#include "engine/physics/rigidbody.h"
#include "morlinx/core/containers/pool.h"

namespace game {

class Ball_Rock_Manager;
class ImpactMarkerVFX;

/// A rock for the catapult. It tells the level what it hits; blocks work out their own damage.
class Ball_Rock : public engine::Component, public zun::IPooled<engine::Ref<Ball_Rock>> {
public:
    engine::Ref<engine::Rigidbody> rb;
    bool useFakeGravity = false;  ///< It falls by the pool's `fakeGravity`.
    engine::Ref<Ball_Rock_Manager> manager;
    bool firstHit = false;  ///< This shot has touched something.
    engine::Ref<ImpactMarkerVFX> vfx;
    engine::Ref<engine::Object> lastHitted;  ///< So that bouncing on one thing sounds once.

    /// The pool is taking it back: whatever holds it must let go.
    engine::Event<> on_recalled;
    /// Rises with each recall, for those who would rather compare than listen.
    int use_count = 0;

    static void describe(engine::Describe<Ball_Rock>& type);

    /// Hands it to physics and the pool's kind of gravity, or takes it back to be carried.
    void set_free(bool free);

    void put_back_in_pool() override;
    engine::Ref<Ball_Rock> new_one() override;
    int get_pool_index() const override { return pool_index; }
    void set_pool_index(int new_pool_index) override { pool_index = new_pool_index; }

private:
    void on_create() override;
    void fixed_update() override;
    void on_collision_enter(const engine::Collision& collision) override;

    int pool_index = 0;
};

}  // namespace game
