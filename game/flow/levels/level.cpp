/*
 * Holds the state of one attempt, sells hints and shows the board's outline. Creation looks up the
 * catapult, its controller and the outline; `InitLevel` then clears the counters and fills in
 * defaults. `NextHint` and `SkipHint` work on the same shrinking list: the first marks its front
 * entry, the second removes entries as they are worked.
 */
#include "game/flow/levels/level.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/hud/gui_in_game_hud.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/mechanics/catapult/catapult.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {

void Level::describe(engine::Describe<Level>& type) {
    type.field("givenBananas", &Level::givenBananas);
    type.field("levelParams", &Level::levelParams);
    type.field("interactionSequence", &Level::interactionSequence);
    type.field("hintSequence", &Level::hintSequence);
    type.field("completionEvent", &Level::completionEvent);
    type.field("hintVFX", &Level::hintVFX);
    type.property("ballsFired", &Level::ballsFired);
    type.property("ballsMissed", &Level::ballsMissed);
    type.property("targetsHit", &Level::targetsHit);
    type.property("levelCompleted", &Level::levelCompleted);
    type.property("hintGiven", &Level::hintGiven);
    type.property("hintedObj", &Level::hintedObj);
    type.property("inside", &Level::inside);
}
ENGINE_TYPE(Level);

void Level::on_create() {
    AudioManager::I()->DisableFor(1);  // The pieces settle in silence.
    // A level needs a catapult below it, with the controller on the same object; the following
    // lines use both unchecked.
    catapult = object().get_in_children<Catapult>(engine::Inactive::include);
    controller = catapult->object().get<vexo::VexoController>();
    controller->on_bounds_inside.add(*this, &Level::on_bounds_inside);
    controller->on_bounds_outside.add(*this, &Level::on_bounds_outside);
    cube = object().find("Dalvane/Cube");
    // Remembered before the outline can turn red, so that it can be put back later.
    inside_color = cube->get<engine::Renderer>()->material()->color();
    cube->set_active(false);
}

void Level::InitLevel() {
    hintedObj = nullptr;
    ballsFired = ballsMissed = targetsHit = 0;
    levelCompleted = hintGiven = false;
    // This is a copy, so removing hints leaves `interactionSequence` whole.
    if (hintSequence.empty()) hintSequence = interactionSequence;
    if (!hintVFX) hintVFX = engine::Template::load("VFX_Tutorial_LaunchHint");
    if (!TrackedInfos::instance->is_hard()) catapult->ShowTrajectory(true);
}

bool Level::NextHint() {
    TrackedInfos& progress = *TrackedInfos::instance;
    // An empty purse does not stop a hint that is already paid for.
    if (progress.hintCurrency <= 0 && !hintGiven) {
        if (GUI_InGameHUD::I) GUI_InGameHUD::I->PlayNotBanana();
        return false;
    }
    // The effect goes down with a target that is broken.
    if (isHintRunning && hintGO) return false;
    // Clears out empty references first, so that `front()` is a real target.
    std::erase(hintSequence, engine::Ref<engine::Object>());
    if (hintSequence.empty()) return false;
    hintedObj = hintSequence.front();

    // Paid once per target. If the marker has vanished while `hintGiven` is still set, the next
    // call puts it back for free: two bananas become one, and stay one.
    if (!hintGiven) {
        progress.DecreaseHintCurrency(1);
        if (!progress.is_hard()) catapult->ShowTrajectory(true);
    }
    engine::log_info("HIT {}", hintedObj->name());
    hintGiven = isHintRunning = true;
    const auto body = hintedObj->get<engine::Rigidbody>();
    hintGO = engine::instantiate(
        hintVFX, {.parent = hintedObj, .position = body ? body->world_center_of_mass() : hintedObj->position()});
    return true;
}

void Level::SkipHint(engine::Ref<engine::Object> go) {
    const auto entry = std::ranges::find(hintSequence, go);
    if (!go || entry == hintSequence.end()) return;
    // Only the front entry can carry the marker. A target worked ahead of its turn just leaves the
    // list, and the current hint stays.
    if (entry == hintSequence.begin() && hintGiven) {
        engine::destroy(hintGO);
        isHintRunning = hintGiven = false;
    }
    hintSequence.erase(entry);
}

void Level::on_bounds_inside() {
    // Acts only on a change, so repeated events cost nothing.
    if (!std::exchange(inside, true)) show_outline(false, inside_color);
}

void Level::on_bounds_outside() {
    if (std::exchange(inside, false)) show_outline(true, engine::Color::red);
}

void Level::show_outline(bool shown, engine::Color color) {
    cube->get<engine::Renderer>()->material()->set_color(color);
    cube->set_active(shown);
}

}  // namespace game
