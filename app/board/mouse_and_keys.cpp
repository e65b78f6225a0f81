#include "app/board/mouse_and_keys.h"

#include "engine/scene/template.h"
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

}  // namespace

void attach_mouse_and_keys(const Options& options) {
    auto* table = engine::world().find_system<sim::Tabletop>();
    if (!table) return;

    auto& hand = engine::world().system<sim::Hand>();
    hand.board_is_turned = player_is_left_handed;
    const auto controls = engine::create_object("Toy controls");
    engine::make_persistent(*controls);
    controls->add<sim::ToyControls>();
    if (options.scripted()) return;

    hand.set_stance({});
    table->board().set_tag(sim::catapult_tag);
    engine::instantiate(engine::Template::load("simulator/toy_panel"), {.parent = controls});
}

}  // namespace app
