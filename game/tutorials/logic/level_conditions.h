#pragma once

// Holds OnObjectHit, OnObjectActivate, OnEnterLevel_TutorialTrigger, OnResume, GameOver, CompleteLevel,
// OnLevelComplete_TutorialTrigger and OnLevelStarted.

#include <vector>

#include "game/tutorials/logic/custom_tutorial_logic.h"

namespace game {

class GO_IActivatable;

/// A rock touches one of these objects. The board's side buttons skip it.
class OnObjectHit : public ActionTutorialTrigger<engine::Object&> {
public:
    std::vector<engine::Ref<engine::Object>> objectsToHit;

    static void describe(engine::Describe<OnObjectHit>& type);
    bool CheckEndTrigger() override;

private:
    engine::Event<engine::Object&>& action() override;
    void OnComplete(engine::Object& hit) override;
};

/// A gadget is activated. The board's side buttons skip it.
class OnObjectActivate : public ActionTutorialTrigger<GO_IActivatable&> {
public:
    engine::Ref<GO_IActivatable> objectToActivate;

    static void describe(engine::Describe<OnObjectActivate>& type);
    bool CheckEndTrigger() override;

private:
    engine::Event<GO_IActivatable&>& action() override;
    void OnComplete(GO_IActivatable& gadget) override;
};

/// A level is placed, before its transformation.
class OnEnterLevel_TutorialTrigger : public ActionTutorialTrigger<> {
    engine::Event<>& action() override;
};

/// A pause ends.
class OnResume : public ActionTutorialTrigger<> {
    engine::Event<>& action() override;
};

/// `LevelManager::onLevelFailed` is raised. A lost level resets the tutorial instead, so no step should wait for it.
class GameOver : public ActionTutorialTrigger<> {
    engine::Event<>& action() override;
};

/// The level is won during the step.
class CompleteLevel : public ActionTutorialTrigger<> {
    engine::Event<>& action() override;
};

/// The level is won, or was before the step began.
class OnLevelComplete_TutorialTrigger : public CustomTutorialLogic {
public:
    bool CheckEndTrigger() override;
};

/// The level's transformation is over.
class OnLevelStarted : public CustomTutorialLogic {
public:
    bool CheckEndTrigger() override;
};

}  // namespace game
