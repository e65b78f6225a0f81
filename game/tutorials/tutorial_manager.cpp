/*
 * Runs tutorial steps one at a time from a queue. Registering a group switches off the objects of
 * its steps and queues them; one endless routine then takes a step, prepares the panel, waits for
 * the start trigger, plays the step to its end and hides the panel. `Reset`, or a `drop` of the
 * current step, stops that routine midway and starts a fresh one on what is left of the queue. The
 * saved phase is kept apart from all this: it lives in `TrackedInfos`, and the queue does not
 * consult it.
 */
#include "game/tutorials/tutorial_manager.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/tutorials/steps/tutorial_group.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"

namespace game {
namespace {

/// The chain of phases, and the lessons of colouring, arcade and Hard.
bool all_lessons_seen(const TrackedInfos& progress) {
    // With nothing unlocked the sum is 0 and the colouring lesson is not asked for. With 3
    // elements unlocked and `customizedElements` still 0, the result is false even if all else is
    // done.
    const int elements = std::reduce(progress.envElementsUnlocked.begin(), progress.envElementsUnlocked.end());
    return progress.GetSavedTutorialPhase() == TutorialPhase::COMPLETED &&
           (elements <= 0 || progress.customizedElements != 0) && progress.SumCompletedArcadeLevels() != 0 &&
           progress.hardModeTutorialTriggered;
}

}  // namespace

void TutorialManager::describe(engine::Describe<TutorialManager>& type) {
    type.field("tutorialPanel", &TutorialManager::tutorialPanel);
    type.property("isTutorialRunning", &TutorialManager::isTutorialRunning);
    type.property("CurrentPhase", &TutorialManager::CurrentPhase);
    type.property("step", [](const TutorialManager& self) {
        return self.current_ ? self.current_->object().name() : std::string("none");
    });
    type.method("PassPhase", &TutorialManager::PassPhase);
    type.method("Reset", &TutorialManager::Reset);
}
ENGINE_TYPE(TutorialManager);

TutorialPhase TutorialManager::CurrentPhase() {
    // The debug switch only masks the saved phase, which stays as it was and shows again once the
    // switch is off.
    if (GameManager::instance->debugParams.disableTutorial) return TutorialPhase::COMPLETED;
    return TrackedInfos::instance->GetSavedTutorialPhase();
}

void TutorialManager::PassPhase(TutorialPhase nextPhase) {
    // The comparison uses the masked phase: with `disableTutorial` set, passing to `COMPLETED`
    // returns here and saves nothing, whatever phase is stored.
    if (nextPhase == CurrentPhase()) return;
    engine::log_info("[Tutorial] Passed from phase {} to {}", engine::encode(CurrentPhase()).as_text(),
                     engine::encode(nextPhase).as_text());
    TrackedInfos::instance->SetTutorialPhase(nextPhase);
    TrackedInfos::instance->NuboSave();
}

void TutorialManager::on_start() {
    // When all lessons are seen the queue is not started here. Steps can still register, but they
    // wait until `Setup` or `Reset` starts the routine.
    if (!all_lessons_seen(*TrackedInfos::instance)) Setup();
}

void TutorialManager::Setup() {
    // A second call must do nothing, since stopping the routines here would cut off a step in the
    // middle.
    if (std::exchange(isSet, true)) return;
    stop_routines();
    start_routine(ShowTutorialCO());
}

void TutorialManager::RegisterGroup(TutorialGroup& tutorialGroup) {
    const std::string& name = tutorialGroup.object().name();
    // A new name gets an empty entry, which passes the test below. Registering the same group
    // again passes too, and its steps are scanned once more.
    engine::Ref<TutorialGroup>& entry = groupsRegister[name];
    if (entry && entry != &tutorialGroup) return engine::log_warning("Two tutorial groups are named '{}'", name);
    entry = tutorialGroup;
    RegisterGroupInstances(tutorialGroup);
}

void TutorialManager::RegisterGroupInstances(TutorialGroup& tutorialGroup) {
    // Inactive objects have to be included, because registering a step is itself what switches its
    // object off.
    for (const auto& step : tutorialGroup.object().get_all_in_children<TutorialInstance>(engine::Inactive::include))
        RegisterInstance(*step);
}

void TutorialManager::RegisterInstance(TutorialInstance& step) {
    step.object().set_active(false);
    // Only waiting steps are searched. One that has already been taken from the queue can be
    // queued again.
    if (std::find(instances.begin(), instances.end(), &step) == instances.end()) instances.emplace_back(step);
}

engine::Ref<TutorialGroup> TutorialManager::GetRegisteredGroup(const std::string& name) const {
    const auto entry = groupsRegister.find(name);
    return entry == groupsRegister.end() ? nullptr : entry->second;
}

engine::Ref<TutorialInstance> TutorialManager::take_next_step() {
    // A step that is passed over leaves the queue for good. With a destroyed step, one under an
    // inactive group and a usable one waiting, the third is returned and the queue is empty. A
    // step without a group needs only to exist.
    while (!instances.empty()) {
        const auto step = instances.front();
        instances.pop_front();
        const auto group = step ? step->object().get_in_parents<TutorialGroup>() : nullptr;
        if (step && (!group || group->object().active_in_hierarchy())) return step;
    }
    return nullptr;
}

engine::Routine TutorialManager::ShowTutorialCO() {
    while (true) {
        const auto step = take_next_step();
        if (!step) {
            // An empty queue does not end the routine. It looks again each frame, so groups that
            // register later need not wake it.
            co_await engine::next_frame();
            continue;
        }
        const std::string name = step->object().name();
        tutorialPanel->Clear();
        // Set before the start trigger is awaited, so dropping a step that has not started yet
        // also interrupts the routine, although `isTutorialRunning` is still false.
        current_ = step;
        engine::log_info("Tutorial: preparing {}", name);
        tutorialPanel->Prepare(*step);
        while (!step->CheckStartTrigger()) co_await engine::next_frame();

        isTutorialRunning = true;
        engine::log_info("Tutorial: start delay {}", name);
        step->CustomEnterLogic();
        co_await tutorialPanel->ShowPanelCO();
        engine::log_info("Tutorial: wait for end {}", name);
        co_await step->WaitForEndTriggerCO();

        engine::log_info("Tutorial: exiting {}", name);
        step->CustomExitLogic();
        // Cleared before the panel hides: a step that goes away during the hiding no longer
        // interrupts, and the routine finishes by itself.
        current_ = nullptr;
        // This always reaches into a later frame, so one tap or press never ends the next step too.
        co_await tutorialPanel->Hide();
        isTutorialRunning = false;
    }
}

void TutorialManager::Reset() {
    // Emptied before the restart, so the new routine idles until groups register again, under the
    // same names if need be.
    instances.clear();
    groupsRegister.clear();
    interrupt();
    restart();
}

void TutorialManager::drop(const TutorialInstance& step) {
    // The whole scene may be going, so the overlay is left alone until the next update.
    if (current_ == &step) interrupt();
}

void TutorialManager::update() {
    if (interrupted_) restart();
}

void TutorialManager::interrupt() {
    stop_routines();
    // `current_` is emptied before `abandon` runs, so a `drop` of the same step from in there
    // would find no match and not interrupt twice.
    if (const auto step = std::exchange(current_, {})) step->abandon();
    isTutorialRunning = false;
    interrupted_ = true;
}

void TutorialManager::restart() {
    interrupted_ = false;
    // The stopped routine never reached its own `Hide`, so the panel is cleared by hand before a
    // new routine uses it.
    tutorialPanel->Clear();
    tutorialPanel->animationCount = 0;
    start_routine(ShowTutorialCO());
}

}  // namespace game
