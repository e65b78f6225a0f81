#pragma once

#include "engine/physics/collision.h"
#include "tests/game/game_test.h"

namespace game {

/// A game in play with no level loaded. One frame is one physics step.
class MechanicsTest : public support::GameTest {
protected:
    MechanicsTest() {
        engine::Clock::set_frame_rate(50);
        if (!LevelManager::instance) spawn("LevelManager: {}");
        GameManager::activeState = GameState::IN_GAME;
    }

    void ground() { spawn("{name: Ground, position: [0, -1, 0], BoxCollider: {size: [200, 2, 200]}}"); }
};

}  // namespace game
