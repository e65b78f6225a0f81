/*
 * Copies `canPause` to the button each frame, so whoever sets that flag needs no link to the
 * button.
 */
#include "game/flow/hud/pause_button_manager.h"

#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/group.h"
#include "game/flow/state/game_manager.h"

namespace game {

void PauseButtonManager::describe(engine::Describe<PauseButtonManager>& type) {
    type.field("button", &PauseButtonManager::button);
    type.field("canvasGroup", &PauseButtonManager::canvasGroup);
}
ENGINE_TYPE(PauseButtonManager);

void PauseButtonManager::update() {
    button->interactable = GameManager::instance->canPause;
    // Reads back the value just written, which keeps look and behaviour in step.
    canvasGroup->alpha = button->interactable ? 1 : 0.6f;
}

}  // namespace game
