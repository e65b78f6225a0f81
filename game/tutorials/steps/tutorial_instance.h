#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class VisualTutorial;

/// What ends a step.
enum class TutorialTrigger {
    Timed,
    ClickAnywhere,
    PressButton,   ///< The board's left or right button, or the key L.
    Custom = 100,  ///< The step's first `CustomTutorialLogic`.
};

/// One step of a lesson. Its conditions, actions and visual elements are the other components of its object.
///
///     TutorialInstance: {exitTrigger: Custom}
///     OnObjectHit: {objectsToHit: [Crate]}
class TutorialInstance : public engine::Component {
public:
    TutorialTrigger exitTrigger = TutorialTrigger::Timed;
    float duration = 2;  ///< Of a `Timed` step, in real seconds.
    engine::Event<> TutorialStarted, TutorialEnded;
    engine::Event<> OnTutorialInstanceExit;  ///< After `TutorialEnded`.

    static void describe(engine::Describe<TutorialInstance>& type);

    // Only the first logic component answers, and all of them enter and exit.
    bool CheckStartTrigger();
    bool CheckCustomEndTrigger();
    void CustomEnterLogic();
    void CustomExitLogic();
    /// In place of an exit: its conditions stop listening, and nothing else happens.
    void abandon();

    /// Starts the visual elements, and lasts until `exitTrigger` is met.
    engine::Routine WaitForEndTriggerCO();
    /// A visual element has done its part.
    void DecreaseRunningTutorial() { --runningVisual; }

private:
    /// Elements that play together.
    struct VisualGroup {
        int number;
        std::vector<engine::Ref<VisualTutorial>> elements;
    };

    void on_disable() override;

    void MenageAllVisualStep();
    engine::Routine VisualTutorialCO();

    std::vector<VisualGroup> visualTutorialGroupsCollection;  ///< In the order in which their numbers first occur.
    int runningVisual = 0;
};

}  // namespace game
