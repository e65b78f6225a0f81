/*
 * Triggers tutorial groups when the player's progress calls for them, as the component is enabled
 * or started. Without TrackedInfos nothing happens. What prevents a repeat differs: a flag in the
 * progress for hard mode, the number of completed arcade levels, or the number of customized
 * elements.
 */
#include "game/tutorials/logic/starters.h"

#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/tutorials/steps/tutorial_group.h"

namespace game {

void HardModeTutorialTrigger::on_enable() {
    const auto progress = TrackedInfos::instance;
    if (!progress || !progress->is_hard() || progress->hardModeTutorialTriggered) return;
    object().get<TutorialGroup>()->Trigger();
    progress->hardModeTutorialTriggered = true;
}
ENGINE_TYPE(HardModeTutorialTrigger);

void ArcadeTutorialTrigger::on_start() {
    const auto progress = TrackedInfos::instance;
    if (progress && progress->isArcadeLevel && progress->SumCompletedArcadeLevels() == 0)
        object().get<TutorialGroup>()->Trigger();
}
ENGINE_TYPE(ArcadeTutorialTrigger);

void ArTutorialStarting::describe(engine::Describe<ArTutorialStarting>& type) {
    type.field("tutorialToStart", &ArTutorialStarting::tutorialToStart);
}
ENGINE_TYPE(ArTutorialStarting);

void ArTutorialStarting::on_enable() {
    const auto progress = TrackedInfos::instance;
    // A negative envIndex has to leave here, because at() below throws for an index that it does
    // not hold.
    if (!progress || progress->envIndex < 0 || progress->customizedElements != 0) return;
    if (progress->envElementsUnlocked.at(progress->envIndex) > 0) tutorialToStart->Trigger();
}

}  // namespace game
