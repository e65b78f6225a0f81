#include "app/board/mouse_and_keys.h"

#include "engine/scene/template.h"
#include "game/flow/state/game_manager.h"
#include "game/tutorials/logic/button_conditions.h"
#include "game/tutorials/logic/catapult_conditions.h"
#include "game/tutorials/steps/tutorial_instance.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/visuals/overlay_visuals.h"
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

/// A lesson that waits for a board button lights the button's place on the screen, as the HUD's counter of hints.
std::optional<sim::Button> button_lit_at(engine::Vec2 pixel) {
    if (!game::TutorialManager::running()) return std::nullopt;
    const auto step = game::TutorialManager::instance->CurrentInstance();
    const auto wanted = step ? step->object().get<game::OnDLVButtonPressed>() : nullptr;
    const auto lit = step ? step->object().get<game::TutorialShowArea>() : nullptr;
    if (!wanted || !lit || !lit->shownArea.shownArea || !lit->shownArea.shownArea->screen_rect().contains(pixel)) {
        return std::nullopt;
    }
    // The two number the buttons alike, as the wire does.
    return static_cast<sim::Button>(static_cast<int>(wanted->button));
}

}  // namespace

void attach_mouse_and_keys(const Options& options) {
    auto* table = engine::world().find_system<sim::Tabletop>();
    if (!table) return;

    auto& hand = engine::world().system<sim::Hand>();
    hand.board_is_turned = player_is_left_handed;
    const auto controls = engine::create_object("Toy controls");
    engine::make_persistent(*controls);
    const auto mouse = controls->add<sim::ToyControls>();
    mouse->left_drag_slides = lesson_moves_the_toy;
    mouse->button_shown_at = button_lit_at;
    if (options.scripted()) return;

    hand.set_stance({});
    table->board().set_tag(sim::catapult_tag);
    const auto panel = engine::instantiate(engine::Template::load("simulator/toy_panel"), {.parent = controls});
    panel->get<sim::ToyPanel>()->is_wanted = toy_matters;
}

}  // namespace app
