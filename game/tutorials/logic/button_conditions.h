#pragma once

// Holds OnUIButtonPressed, OnCloseNotifications, OnDLVButtonPressed and DLVButtonPress_TutorialTrigger.

#include "game/tutorials/logic/custom_tutorial_logic.h"
#include "sdk/input/nubo_input.h"

namespace engine::ui {
class Button;
}

namespace game {

/// Whether the board's left or right button went down in this frame.
bool side_button_down(const nubo::NuboInput& input);

/// What the conditions on a button of the screen share.
class ClickCondition : public CustomTutorialLogic {
public:
    engine::Ref<engine::ui::Button> button;

    static void describe(engine::Describe<ClickCondition>& type);
    bool CheckEndTrigger() override { return done; }

protected:
    /// Without a button, the step never ends.
    void listen();

    bool done = false;
};

/// `button` is clicked; without one, a child of `parent`, which need not exist before the step does.
class OnUIButtonPressed : public ClickCondition {
public:
    engine::Ref<engine::Object> parent;
    int childIndex = 0;

    static void describe(engine::Describe<OnUIButtonPressed>& type);
    void CustomEnterLogic() override;
    void stop_listening() override;
};

/// `button` is clicked, or no notification was waiting when the step began.
class OnCloseNotifications : public ClickCondition {
public:
    void CustomEnterLogic() override;
};

/// A button of the board has been pressed.
class OnDLVButtonPressed : public CustomTutorialLogic {
public:
    nubo::NuboButtons button = nubo::NuboButtons::Cross;

    static void describe(engine::Describe<OnDLVButtonPressed>& type);
    bool CheckEndTrigger() override;

private:
    bool done = false;
};

/// A button of the board went down in this very frame.
class DLVButtonPress_TutorialTrigger : public CustomTutorialLogic {
public:
    nubo::NuboButtons Button = nubo::NuboButtons::Cross;

    static void describe(engine::Describe<DLVButtonPress_TutorialTrigger>& type);
    bool CheckEndTrigger() override;
};

}  // namespace game
