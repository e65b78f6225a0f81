#pragma once

#include "engine/animation/animator.h"

namespace game {

/// Opens the game once the animation on its object has played.
class GUI_SplashScreen : public engine::Component {
public:
    engine::Routine WaitSpalshRoutine();

private:
    void on_create() override { animator = object().get<engine::Animator>(); }
    void on_start() override { start_routine(WaitSpalshRoutine()); }

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
