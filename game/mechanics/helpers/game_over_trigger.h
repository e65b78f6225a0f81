#pragma once

#include "engine/scene/component.h"

namespace game {

/// Loses the level when the key touches its collider or enters its trigger.
class GameOverTrigger : public engine::Component {
public:
    bool triggered = false;  ///< This one or another has ended the level.

    static void describe(engine::Describe<GameOverTrigger>& type);

private:
    void on_start() override { triggered = false; }
    void on_collision_enter(const engine::Collision& collision) override;
    void on_trigger_enter(engine::Collider& other) override;

    void fail_if_key(const engine::Object& other);
};

}  // namespace game
