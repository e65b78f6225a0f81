/*
 * Ties a visual element to the step on the same object and to the shared overlay. On creation it
 * subscribes to the step's start and end, and subclasses react by overriding the handlers. While
 * their routines run, they ask on_stage before they draw and call report_end once when finished.
 */
#include "game/tutorials/visuals/visual_tutorial.h"

#include "engine/scene/describe.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"

namespace game {

void VisualTutorial::describe(engine::Describe<VisualTutorial>& type) {
    type.field("visualGroup", &VisualTutorial::visualGroup);
    type.field("delay", &VisualTutorial::delay);
    type.field("loop", &VisualTutorial::loop);
    type.field("OnStart", &VisualTutorial::OnStart);
    type.method("Disable", &VisualTutorial::Disable);
}

// Without a TutorialInstance on the object nothing is subscribed, so the handlers are not called.
void VisualTutorial::on_create() {
    tutorialInstance = object().get<TutorialInstance>();
    if (!tutorialInstance) return;
    tutorialInstance->TutorialStarted.add(*this, &VisualTutorial::OnTutorialStarted);
    tutorialInstance->TutorialEnded.add(*this, &VisualTutorial::OnTutorialEnded);
}

UITutorialPanelManager& VisualTutorial::panel() { return *TutorialManager::instance->tutorialPanel; }

// The order matters: panel() goes through the manager's instance, so running() is asked first.
bool VisualTutorial::on_stage() const { return TutorialManager::running() && panel().shows(*tutorialInstance); }

// A late report from a step that is no longer current is dropped, so it can't lower that step's
// count of running elements.
void VisualTutorial::report_end() {
    const auto manager = TutorialManager::instance;
    if (manager && manager->CurrentInstance() == tutorialInstance) tutorialInstance->DecreaseRunningTutorial();
}

}  // namespace game
