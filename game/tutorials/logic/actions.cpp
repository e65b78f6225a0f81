/*
 * Supplies tutorial steps with actions on the game's state, and scene events with calls they can
 * bind. NextPhase, GiveBananas and ForceCatapultState act in CustomEnterLogic and keep the default
 * CheckEndTrigger, which is true, so they never hold a step open by themselves. The player's
 * progress, the catapult and the game manager are reached through their instances, which must
 * exist when an action uses them.
 */
#include "game/tutorials/logic/actions.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/tutorials/steps/tutorial_group.h"
#include "game/tutorials/tutorial_manager.h"
#include "vexo/hub/analytics/analytics_nubo.h"

namespace game {

void NextPhase::describe(engine::Describe<NextPhase>& type) {
    type.field("phase", &NextPhase::phase);
    type.method("Trigger", &NextPhase::Trigger);
}
ENGINE_TYPE(NextPhase);

void NextPhase::CustomEnterLogic() { TutorialManager::PassPhase(phase); }

void NextPhase::Trigger(const std::string& group) {
    const auto named = engine::find_object(group);
    // A name that finds no object, or an object without a TutorialGroup, is ignored. The group's
    // own Trigger still decides whether it may register.
    if (const auto lesson = named ? named->get<TutorialGroup>() : nullptr) lesson->Trigger();
}

void GiveBananas::describe(engine::Describe<GiveBananas>& type) { type.field("bananas", &GiveBananas::bananas); }
ENGINE_TYPE(GiveBananas);

void GiveBananas::CustomEnterLogic() {
    TrackedInfos& progress = *TrackedInfos::instance;
    // Only the shortfall is added: with bananas at 3, a player who has 1 receives 2, and a player
    // who has 5 keeps all 5.
    if (bananas > progress.hintCurrency) progress.IncreaseHintCurrency(bananas - progress.hintCurrency);
}

void ForceCatapultState::describe(engine::Describe<ForceCatapultState>& type) {
    type.field("state", &ForceCatapultState::state);
}
ENGINE_TYPE(ForceCatapultState);

void ForceCatapultState::CustomEnterLogic() {
    // NONE has to leave here, because the choice below treats whatever is not LOAD as an unload.
    if (state == TutorialCatapultState::NONE) return;
    state == TutorialCatapultState::LOAD ? Catapult::instance->LoadBallRock() : Catapult::instance->UnloadBallRock();
}

void CustomTutorialActions::describe(engine::Describe<CustomTutorialActions>& type) {
    type.method("SetPauseState", &CustomTutorialActions::SetPauseState);
    type.method("AnalyticShowEvent", &CustomTutorialActions::AnalyticShowEvent);
    type.method("AnalyticClickEvent", &CustomTutorialActions::AnalyticClickEvent);
}
ENGINE_TYPE(CustomTutorialActions);

// Nothing here restores the flag when a step ends, so an event that forbids pausing needs a
// counterpart that allows it again.
void CustomTutorialActions::SetPauseState(bool canPause) { GameManager::instance->canPause = canPause; }

void CustomTutorialActions::AnalyticShowEvent(const std::string& eventName) {
    vexo::AnalyticsNubo::NavigationGui(vexo::AN_UI_ACTION::SHOW, vexo::AN_UI_LOCATION::ONBOARDING, eventName);
}

void CustomTutorialActions::AnalyticClickEvent(const std::string& eventName) {
    vexo::AnalyticsNubo::NavigationGui(vexo::AN_UI_ACTION::CLICK, vexo::AN_UI_LOCATION::ONBOARDING, eventName);
}

}  // namespace game
