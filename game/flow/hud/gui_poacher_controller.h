#pragma once

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace game {

/// The poacher of the arcade levels, who gets crosser as the gauge fills: from "Idle 0" to "Idle 4".
class GUI_PoacherController : public engine::Component {
public:
    static inline engine::Ref<GUI_PoacherController> I;  ///< The newest.

    engine::Ref<engine::Animator> anim;

    static void describe(engine::Describe<GUI_PoacherController>& type);

    /// 1 is a full gauge.
    void SetAngerValue(float value);
    void ResetAnimation() { show_mood(0); }
    /// Settles on the mood that the final score has earned.
    void Endgame();
    /// Calms him: after `Endgame`, and at any time.
    void ResetAnimator();
    void ResetPauseAnimator();
    void ResumeEndGameAnim(int) {}

private:
    void on_loaded() override { I = this; }
    void show_mood(int mood);

    bool isEndgame = false;
};

}  // namespace game
