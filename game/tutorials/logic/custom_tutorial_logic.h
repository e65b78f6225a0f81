#pragma once

// Holds CustomTutorialLogic and ActionTutorialTrigger.

#include "engine/scene/component.h"

namespace game {

/// A condition or an action of the step on its object. A condition ends only a step whose `exitTrigger` is `Custom`.
class CustomTutorialLogic : public engine::Component {
public:
    virtual void CustomEnterLogic() {}
    virtual void CustomExitLogic() {}
    virtual bool CheckStartTrigger() { return true; }
    /// Asked once a frame.
    virtual bool CheckEndTrigger() { return true; }
    /// Its step was given up, and will not exit.
    virtual void stop_listening() { end_subscriptions(); }
};

/// A condition that listens to another object's event for as long as its step runs.
template <class... Args>
class ActionTutorialTrigger : public CustomTutorialLogic {
public:
    void CustomEnterLogic() override { action().add(*this, &ActionTutorialTrigger::OnComplete); }
    void CustomExitLogic() override { stop_listening(); }
    bool CheckEndTrigger() override { return completed; }

protected:
    virtual engine::Event<Args...>& action() = 0;
    /// Hears the event. An override is more particular.
    virtual void OnComplete(Args...) { completed = true; }

    bool completed = false;
};

}  // namespace game
