/*
 * Ends tutorial steps on button input. The click conditions subscribe to a screen button when the
 * step begins and set done in the callback, which CheckEndTrigger then reports; the board
 * conditions subscribe to nothing and poll the input whenever they are asked.
 */
#include "game/tutorials/logic/button_conditions.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "game/flow/popups/notification_system.h"
#include "game/flow/state/game_manager.h"

namespace game {

bool side_button_down(const nubo::NuboInput& input) {
    return input.GetButtonDown(nubo::NuboButtons::Dpad_RIGHT) || input.GetButtonDown(nubo::NuboButtons::Dpad_LEFT);
}

void ClickCondition::describe(engine::Describe<ClickCondition>& type) { type.field("button", &ClickCondition::button); }

void ClickCondition::listen() {
    if (button) button->on_click.add(*this, [this] { done = true; });
}

void OnUIButtonPressed::describe(engine::Describe<OnUIButtonPressed>& type) {
    type.extends<ClickCondition>();
    type.field("parent", &OnUIButtonPressed::parent);
    type.field("childIndex", &OnUIButtonPressed::childIndex);
}
ENGINE_TYPE(OnUIButtonPressed);

void OnUIButtonPressed::CustomEnterLogic() {
    if (button) return listen();
    // The short delay gives the parent time to receive its children. If the index is still out of
    // range, such as 2 with two children, nothing is subscribed and the step does not end. A
    // button that is found is kept, so a later entry listens at once.
    call_after(0.01f, [this] {
        if (!parent || childIndex < 0 || childIndex >= parent->child_count()) return;
        button = parent->child(childIndex).get<engine::ui::Button>();
        listen();
    });
}

void OnUIButtonPressed::stop_listening() {
    // Cancels the delayed lookup as well; otherwise a step given up within that delay would still
    // subscribe afterwards.
    stop_routines();
    ClickCondition::stop_listening();
}

void OnCloseNotifications::CustomEnterLogic() {
    // This assignment also clears a click left from an earlier run. With an empty queue the
    // condition holds at once, since there is nothing for the player to close.
    done = !NotificationSystem::HasNotificationQueued();
    listen();
}
ENGINE_TYPE(OnCloseNotifications);

void OnDLVButtonPressed::describe(engine::Describe<OnDLVButtonPressed>& type) {
    type.field("button", &OnDLVButtonPressed::button);
}
ENGINE_TYPE(OnDLVButtonPressed);

bool OnDLVButtonPressed::CheckEndTrigger() {
    const auto input = GameManager::GetNuboInput();
    // The press is latched, so the answer stays true in later frames, when GetButtonDown is false
    // again.
    return done |= input && input->GetButtonDown(button);
}

void DLVButtonPress_TutorialTrigger::describe(engine::Describe<DLVButtonPress_TutorialTrigger>& type) {
    type.field("Button", &DLVButtonPress_TutorialTrigger::Button);
}
ENGINE_TYPE(DLVButtonPress_TutorialTrigger);

bool DLVButtonPress_TutorialTrigger::CheckEndTrigger() {
    // Finds the input in the scene, so this condition does not depend on GameManager.
    const auto input = engine::find_component<nubo::NuboInput>();
    return input && input->GetButtonDown(Button);
}

}  // namespace game
