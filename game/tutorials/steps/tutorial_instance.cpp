/*
 * Plays one tutorial step: it tells the logic components that the step begins or ends, waits for
 * the exit trigger and cycles the visual elements meanwhile. Enter, exit and abandon messages go
 * to all logic found on and below the object, while the start and end questions go only to the
 * first. CustomEnterLogic has to run before WaitForEndTriggerCO, since conditions subscribe to
 * their events there. The visual routine runs beside the wait and has no end of its own.
 */
#include "game/tutorials/steps/tutorial_instance.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/tutorials/logic/actions.h"
#include "game/tutorials/logic/button_conditions.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/visuals/visual_tutorial.h"

namespace game {
namespace {

/// A fault in one component must not take the manager's routine with it.
void tell_logic(engine::Object& step, void (CustomTutorialLogic::*message)()) {
    for (const auto& logic : step.get_all_in_children<CustomTutorialLogic>()) {
        // Tested on each turn, because the logic of an earlier component could have destroyed a
        // later one.
        if (logic) logic->guarded([&] { (*logic.*message)(); });
    }
}

}  // namespace

void TutorialInstance::describe(engine::Describe<TutorialInstance>& type) {
    type.field("exitTrigger", &TutorialInstance::exitTrigger);
    type.field("duration", &TutorialInstance::duration);
    type.field("TutorialStarted", &TutorialInstance::TutorialStarted);
    type.field("OnTutorialInstanceExit", &TutorialInstance::OnTutorialInstanceExit);
    type.method("AnalyticShowEvent", &CustomTutorialActions::AnalyticShowEvent);
    type.method("AnalyticClickEvent", &CustomTutorialActions::AnalyticClickEvent);
}
ENGINE_TYPE(TutorialInstance);

void TutorialInstance::on_disable() {
    // The manager may already be gone when the scene is torn down.
    if (TutorialManager::instance) TutorialManager::instance->drop(*this);
}

bool TutorialInstance::CheckStartTrigger() {
    const auto logic = object().get_in_children<CustomTutorialLogic>();
    return !logic || logic->CheckStartTrigger();
}

bool TutorialInstance::CheckCustomEndTrigger() {
    // Order matters when a step holds both an action and a condition: if the action is found
    // first, its default answer of true ends a Custom step at once.
    const auto logic = object().get_in_children<CustomTutorialLogic>();
    return !logic || logic->CheckEndTrigger();
}

void TutorialInstance::CustomEnterLogic() {
    // The components come first, so their subscriptions are in place before the handlers of
    // TutorialStarted run.
    tell_logic(object(), &CustomTutorialLogic::CustomEnterLogic);
    guarded(TutorialStarted);
}

void TutorialInstance::CustomExitLogic() {
    tell_logic(object(), &CustomTutorialLogic::CustomExitLogic);
    guarded(TutorialEnded);
    guarded(OnTutorialInstanceExit);
}

void TutorialInstance::abandon() { tell_logic(object(), &CustomTutorialLogic::stop_listening); }

engine::Routine TutorialInstance::WaitForEndTriggerCO() {
    // The groups must be built before the visual routine starts to walk through them.
    MenageAllVisualStep();
    start_routine(VisualTutorialCO());

    switch (exitTrigger) {
    // Measured in real time, so a change in the speed of the game does not stretch the step.
    case TutorialTrigger::Timed: co_await engine::real_seconds(duration); break;
    case TutorialTrigger::ClickAnywhere:
        while (!engine::Input::pointer().button().released) co_await engine::next_frame();
        break;
    case TutorialTrigger::PressButton: {
        const auto input = engine::find_component<nubo::NuboInput>();
        // The loop waits one more frame after the press before it leaves, so the same press is not
        // still fresh when the next step begins.
        for (bool pressed = false; !pressed; co_await engine::next_frame())
            pressed = input && (side_button_down(*input) || engine::Input::hot_key(engine::Key::l));
        break;
    }
    case TutorialTrigger::Custom:
        while (!CheckCustomEndTrigger()) co_await engine::next_frame();
        break;
    }
}

void TutorialInstance::MenageAllVisualStep() {
    auto& groups = visualTutorialGroupsCollection;
    groups.clear();
    for (const auto& element : object().get_all<VisualTutorial>()) {
        // Groups keep the order in which their numbers first appear and are not sorted: elements
        // numbered 2, 1, 2 give group 2 with two elements, then group 1.
        auto group = std::ranges::find(groups, element->visualGroup, &VisualGroup::number);
        // The iterator that insert returns is used from here on, as the old one may be invalid
        // after the insertion.
        if (group == groups.end()) group = groups.insert(group, {element->visualGroup, {}});
        group->elements.push_back(element);
    }
}

engine::Routine TutorialInstance::VisualTutorialCO() {
    // Clears what an interrupted run may have left in the count, which would otherwise hold up the
    // first group.
    runningVisual = 0;
    for (bool firstTime = true;; firstTime = false) {
        for (const VisualGroup& group : visualTutorialGroupsCollection) {
            for (const auto& element : group.elements) {
                // The first round plays every element, and later rounds only those marked loop.
                if (!element || !(firstTime || element->loop)) continue;
                // The next group waits until this count is back to 0, so each EnableCO started
                // here must lead to one decrement. Counting before the start keeps an element that
                // finishes at once from lowering the count too early.
                ++runningVisual;
                element->start_routine(element->EnableCO());
            }
            while (runningVisual > 0) co_await engine::next_frame();
        }
        // Gives up a frame even when no element is left to play; without it the endless loop would
        // never return control.
        co_await engine::next_frame();
    }
}

}  // namespace game
