/*
 * Drives the poacher's animator and idle sounds from the arcade gauge. During play the gauge goes
 * in as a float; at the end the final score picks one idle mood, and a flag remembers that until
 * the next reset.
 */
#include "game/flow/hud/gui_poacher_controller.h"

#include "engine/animation/animator.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/levels/level_manager.h"

namespace game {

void GUI_PoacherController::describe(engine::Describe<GUI_PoacherController>& type) {
    type.field("anim", &GUI_PoacherController::anim);
}
ENGINE_TYPE(GUI_PoacherController);

void GUI_PoacherController::SetAngerValue(float value) { anim->set_float("ArcadeValue", value); }

void GUI_PoacherController::show_mood(int mood) {
    anim->play(fmt::format("Idle {}", mood));
    AudioManager::I()->PlaySampleSpecial(fmt::format("Poacher_idle_{}", mood));
}

void GUI_PoacherController::Endgame() {
    const auto level = LevelManager::GetCurrentLevel();
    if (!level) return;
    const float gauge = level->levelParams.arcadeModeParameters.gauge(LevelManager::instance->currentArcadeScore);
    // The cast drops the fraction: a gauge of 0.6 gives 2.4 and so mood 2. Only a full gauge
    // reaches mood 4.
    show_mood(static_cast<int>(engine::clamp01(gauge) * 4));
    isEndgame = true;
}

void GUI_PoacherController::ResetAnimator() {
    // Reads and clears the flag in one go, so a second call changes nothing.
    if (std::exchange(isEndgame, false)) ResetPauseAnimator();
}

void GUI_PoacherController::ResetPauseAnimator() {
    SetAngerValue(0);
    anim->set_trigger("Reset");
}

}  // namespace game
