/*
 * Repeats a reminder through two routines that hand over to each other: ShowHintHintCO waits,
 * lengthens the delay and starts ShowPopup, which shows the popup, hides it and calls OnHint to
 * begin the next wait. Init resets the delay and subscribes to the level manager's onHint, so a
 * hint also restarts the wait. When a check ends ShowHintHintCO early, the cycle rests until
 * OnHint or Init is called again.
 */
#include "game/tutorials/hint_reminder_popup_manager.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/image.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "vexo/hub/player_settings.h"

namespace game {
namespace {

bool hint_is_available() {
    const auto level = LevelManager::GetCurrentLevel();
    return level && !level->hintSequence.empty() && TrackedInfos::instance->hintCurrency >= 1;
}

}  // namespace

void HintReminderPopupManager::describe(engine::Describe<HintReminderPopupManager>& type) {
    type.field("showDelay", &HintReminderPopupManager::showDelay);
    type.field("onScreenTime", &HintReminderPopupManager::onScreenTime);
    type.field("timeToAddOnEachCycle", &HintReminderPopupManager::timeToAddOnEachCycle);
    type.field("imageToChange", &HintReminderPopupManager::imageToChange);
    type.field("rightButtonSprite", &HintReminderPopupManager::rightButtonSprite);
    type.field("leftButtonSprite", &HintReminderPopupManager::leftButtonSprite);
}
ENGINE_TYPE(HintReminderPopupManager);

void HintReminderPopupManager::Init() {
    // The delay grows with each popup, so every level begins again from the value that on_loaded
    // kept.
    showDelay = startingDelay;
    OnHint();
    hint_given_ = LevelManager::instance->onHint.subscribe([this] { OnHint(); });
}

void HintReminderPopupManager::OnHint() {
    // Without this stop, the old wait would run on beside the new one and bring its own popup.
    showHintPopupRoutine.stop();
    showHintPopupRoutine = start_routine(ShowHintHintCO());
}

bool HintReminderPopupManager::CheckTutorial() {
    using enum TutorialPhase;
    const TutorialPhase phase = TrackedInfos::instance->GetSavedTutorialPhase();
    // Relies on the order of TutorialPhase: a value placed before LEVEL_5 also holds the reminder
    // back.
    return phase <= LEVEL_5 || phase == HINT;
}

engine::Routine HintReminderPopupManager::ShowHintHintCO() {
    if (CheckTutorial() || !hint_is_available() || TrackedInfos::instance->isArcadeLevel) co_return;
    co_await engine::seconds(showDelay);
    // The hint currency or the level may have changed during the wait, so availability is tested
    // again.
    if (!hint_is_available() || !GameManager::IsGameStarted() || !LevelManager::instance->levelStarted) co_return;
    // With the default values, successive waits last 25, 35 and 45 seconds.
    showDelay += timeToAddOnEachCycle;
    popup_.stop();
    // The popup has its own handle because ShowPopup ends by calling OnHint, which stops the
    // waiting routine; with a shared handle it would stop itself.
    popup_ = start_routine(ShowPopup());
}

engine::Routine HintReminderPopupManager::ShowPopup() {
    const bool right_handed = vexo::PlayerSettings::instance()->get_handed() == vexo::PlayerSettings::Handed::RIGHT;
    imageToChange->sprite = right_handed ? rightButtonSprite : leftButtonSprite;
    object().child(0).set_active(true);
    const auto level = LevelManager::GetCurrentLevel();
    const double until = engine::Clock::now() + onScreenTime;
    // The popup closes early if the level goes away, and then no new wait is started.
    co_await engine::until([&] { return !level || engine::Clock::now() >= until; });
    object().child(0).set_active(false);
    if (level) OnHint();
}

}  // namespace game
