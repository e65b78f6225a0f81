/*
 * Ends tutorial steps on what happens in a level. The classes with an action name an event of
 * LevelManager or GameManager, which the base class subscribes to when the step begins;
 * OnObjectHit and OnObjectActivate accept only the objects they were given.
 * OnLevelComplete_TutorialTrigger and OnLevelStarted ask for the present state instead, so they
 * also hold when the change came before the step.
 */
#include "game/tutorials/logic/level_conditions.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/gadgets/wiring/go_iactivatable.h"
#include "game/tutorials/logic/button_conditions.h"

namespace game {
namespace {

bool skipped() {
    // Without an input there is no skipping, and only the event can complete the condition.
    const auto input = GameManager::GetNuboInput();
    return input && side_button_down(*input);
}

}  // namespace

void OnObjectHit::describe(engine::Describe<OnObjectHit>& type) {
    type.field("objectsToHit", &OnObjectHit::objectsToHit);
}
ENGINE_TYPE(OnObjectHit);

engine::Event<engine::Object&>& OnObjectHit::action() { return LevelManager::instance->onHit; }

void OnObjectHit::OnComplete(engine::Object& hit) {
    // Objects are compared by address, and a hit on any one of the list is enough. With an empty
    // list, only a skip completes the condition.
    if (std::find(objectsToHit.begin(), objectsToHit.end(), &hit) != objectsToHit.end()) completed = true;
}

// The side buttons raise no event here, so they are polled. Storing the press in completed keeps
// it after the frame in which the button went down.
bool OnObjectHit::CheckEndTrigger() { return completed |= skipped(); }

void OnObjectActivate::describe(engine::Describe<OnObjectActivate>& type) {
    type.field("objectToActivate", &OnObjectActivate::objectToActivate);
}
ENGINE_TYPE(OnObjectActivate);

engine::Event<GO_IActivatable&>& OnObjectActivate::action() { return LevelManager::instance->onActivateObject; }

void OnObjectActivate::OnComplete(GO_IActivatable& gadget) {
    // An unset objectToActivate equals no gadget's address, which leaves the skip as the only way
    // on.
    if (objectToActivate == &gadget) completed = true;
}

bool OnObjectActivate::CheckEndTrigger() { return completed |= skipped(); }

// OnComplete is inherited here, so the first raise completes the condition; one that came before
// the step began is not heard.
engine::Event<>& OnEnterLevel_TutorialTrigger::action() { return LevelManager::instance->onEnterLevel; }
ENGINE_TYPE(OnEnterLevel_TutorialTrigger);

engine::Event<>& OnResume::action() { return GameManager::instance->onResume; }
ENGINE_TYPE(OnResume);

engine::Event<>& GameOver::action() { return LevelManager::instance->onLevelFailed; }
ENGINE_TYPE(GameOver);

engine::Event<>& CompleteLevel::action() { return LevelManager::instance->onLevelComplete; }
ENGINE_TYPE(CompleteLevel);

bool OnLevelComplete_TutorialTrigger::CheckEndTrigger() { return LevelManager::IsLevelCompleted(); }
ENGINE_TYPE(OnLevelComplete_TutorialTrigger);

bool OnLevelStarted::CheckEndTrigger() { return LevelManager::instance->levelStarted; }
ENGINE_TYPE(OnLevelStarted);

}  // namespace game
