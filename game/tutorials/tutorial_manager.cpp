#include "game/tutorials/tutorial_manager.h"

#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"

namespace game {

void TutorialManager::describe(engine::Describe<TutorialManager>& type) {
    type.property("isTutorialRunning", &TutorialManager::isTutorialRunning);
    type.property("CurrentPhase", &TutorialManager::CurrentPhase);
    type.method("PassPhase", &TutorialManager::PassPhase);
    type.method("Reset", &TutorialManager::Reset);
}
ENGINE_TYPE(TutorialManager);

TutorialPhase TutorialManager::CurrentPhase() {
    if (GameManager::instance->debugParams.disableTutorial) return TutorialPhase::COMPLETED;
    return TrackedInfos::instance->GetSavedTutorialPhase();
}

void TutorialManager::PassPhase(TutorialPhase nextPhase) {
    if (nextPhase == CurrentPhase()) return;
    engine::log_info("[Tutorial] Passed from phase {} to {}", engine::encode(CurrentPhase()).as_text(),
                     engine::encode(nextPhase).as_text());
    TrackedInfos::instance->SetTutorialPhase(nextPhase);
    TrackedInfos::instance->NuboSave();
}

void TutorialManager::Reset() { isTutorialRunning = false; }

}  // namespace game
