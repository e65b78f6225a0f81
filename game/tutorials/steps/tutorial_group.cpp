/*
 * Hands a lesson's steps to the TutorialManager once its conditions are met. Enabling the group
 * switches its steps off and, unless it waits for a custom trigger, calls Trigger, which registers
 * it at most once until ResetIt. LevelTutorialGroup changes only CanTrigger, so the rest applies
 * to it as it stands.
 */
#include "game/tutorials/steps/tutorial_group.h"

#include "engine/scene/describe.h"
#include "engine/scene/template.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/tutorial_manager.h"

namespace game {

void TutorialGroup::describe(engine::Describe<TutorialGroup>& type) {
    type.field("Phase", &TutorialGroup::Phase);
    type.field("hasCustomTrigger", &TutorialGroup::hasCustomTrigger);
    type.method("Trigger", &TutorialGroup::Trigger);
    type.method("ResetIt", &TutorialGroup::ResetIt);
    type.method("CreateNewTutorialInstance", &TutorialGroup::CreateNewTutorialInstance);
}
ENGINE_TYPE(TutorialGroup);

void TutorialGroup::on_enable() {
    // A step left active in the scene would otherwise show before its turn.
    for (const auto& step : object().children()) step->set_active(false);
    if (!hasCustomTrigger) Trigger();
}

bool TutorialGroup::CanTrigger() const { return Phase == TutorialManager::CurrentPhase(); }

void TutorialGroup::Trigger() {
    // A custom trigger bypasses CanTrigger altogether, including the level test of
    // LevelTutorialGroup.
    if (isRegistered || !TutorialManager::instance || !(hasCustomTrigger || CanTrigger())) return;
    // Must be set before set_active below: enabling the object can run on_enable, which calls
    // Trigger again, and this flag makes that second call return.
    isRegistered = true;
    TutorialManager::instance->RegisterGroup(*this);
    object().set_active(true);
}

engine::Ref<engine::Object> TutorialGroup::CreateNewTutorialInstance(std::string name) {
    const auto step = engine::instantiate(engine::Template::load("TutorialStepInstance"), {.parent = object()});
    step->set_name(std::move(name));
    // Replaces the exit set in the template, so the step waits for a button whatever the template
    // says.
    step->get<TutorialInstance>()->exitTrigger = TutorialTrigger::PressButton;
    return step;
}

void LevelTutorialGroup::describe(engine::Describe<LevelTutorialGroup>& type) {
    type.extends<TutorialGroup>();
    type.field("LevelIndex", &LevelTutorialGroup::LevelIndex);
}
ENGINE_TYPE(LevelTutorialGroup);

bool LevelTutorialGroup::CanTrigger() const {
    // The phase is tested first, so TrackedInfos is only read once the phase matches.
    return TutorialGroup::CanTrigger() && TrackedInfos::instance->levelIndex == LevelIndex;
}

}  // namespace game
