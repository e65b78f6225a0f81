#include "app/board/mouse_and_keys.h"

#include "engine/scene/template.h"
#include "game/flow/state/game_manager.h"
#include "game/tutorials/logic/catapult_conditions.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/tutorial_manager.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"
#include "simulator/board/tabletop.h"
#include "simulator/hand/hand.h"
#include "simulator/hand/toy_controls.h"
#include "simulator/hand/toy_panel.h"

namespace app {
namespace {

bool player_is_left_handed() {
    const auto host = nubo::NuboHost::existing();
    const auto controller = host ? host->GetController(0) : nullptr;
    return controller && controller->LeftHanded;
}

/// The samples and developers' scenes run without the game, and are all about the board.
bool toy_matters() {
    using enum game::GameState;
    const game::GameState state = game::GameManager::activeState;
    return !game::GameManager::instance || state == TRANSFORMATION || state == IN_GAME || state == END_LEVEL ||
           state == GAME_OVER;
}

/// A lesson that waits for the toy to reach a place shows it sliding there.
bool lesson_moves_the_toy() {
    if (!game::TutorialManager::running()) return false;
    const auto step = game::TutorialManager::instance->CurrentInstance();
    return step && step->object().get<game::OnPositionReached>();
}

}  // namespace

void attach_mouse_and_keys(const Options& options) {
    auto* table = engine::world().find_system<sim::Tabletop>();
    if (!table) return;

    auto& hand = engine::world().system<sim::Hand>();
    hand.board_is_turned = player_is_left_handed;
    const auto controls = engine::create_object("Toy controls");
    engine::make_persistent(*controls);
    controls->add<sim::ToyControls>()->left_drag_slides = lesson_moves_the_toy;
    if (options.scripted()) return;

    hand.set_stance({});
    table->board().set_tag(sim::catapult_tag);
    const auto panel = engine::instantiate(engine::Template::load("simulator/toy_panel"), {.parent = controls});
    panel->get<sim::ToyPanel>()->is_wanted = toy_matters;
}

}  // namespace app
