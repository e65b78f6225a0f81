#pragma once

#include <deque>
#include <memory>

#include "engine/scene/template.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

/// The level's rocks. There are never more than it starts with: when all are out, the oldest is recalled.
class Ball_Rock_Manager : public engine::Component {
public:
    engine::Template ball_rock_template;
    bool enableFakeGravity = false;  ///< Aim and flight use `fakeGravity` in place of the engine's.
    engine::Vec3 fakeGravity;
    int initial_pool_size = 16;

    static void describe(engine::Describe<Ball_Rock_Manager>& type);

    /// Inactive: the caller places it and activates it.
    engine::Ref<Ball_Rock> get_one();
    void put_back_in_pool(Ball_Rock& e);
    engine::Ref<Ball_Rock> instantiate_one();

    /// What a rock falls by.
    engine::Vec3 gravity() const;

private:
    void on_create() override;
    void on_destroy() override;

    std::unique_ptr<Ball_Rock> spawner_;  ///< The template's component, which belongs to no object.
    zun::Pool<engine::Ref<Ball_Rock>> pool;
    std::deque<engine::Ref<Ball_Rock>> taken;  ///< Newest first.
};

}  // namespace game
