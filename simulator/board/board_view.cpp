/*
 * Copies the simulated board's LEDs, and on request its tilt, onto a model at each update.
 */
#include "simulator/board/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "simulator/board/tabletop.h"

namespace sim {
namespace {

/// As the eye sees it: even a dim LED is a distinct light.
engine::Color glow_of(engine::Rgba8 led) {
    // The strongest channel is scaled to 1 and the brightness moves into the alpha: a peak of 0.25
    // gives 1.4 * 0.5 = 0.7. Black is handled apart, as it would divide by zero.
    const engine::Color light = to_color(led);
    const float peak = std::max({light.r, light.g, light.b});
    return peak > 0 ? (light * (1 / peak)).with_alpha(std::min(1.0f, 1.4f * std::sqrt(peak))) : engine::Color::clear;
}

}  // namespace

void BoardView::describe(engine::Describe<BoardView>& type) {
    type.field("lamps", &BoardView::lamps);
    type.field("follows_tilt", &BoardView::follows_tilt);
}
ENGINE_TYPE(BoardView);

void BoardView::update() {
    const auto* table = engine::world().find_system<Tabletop>();
    if (!table) return;
    // Children are matched to LEDs by their order alone.
    for (int lamp = 0; const engine::Rgba8 led : table->board().leds())
        lamps->child(lamp++).get<engine::Renderer>()->set_color(glow_of(led));
    if (follows_tilt) object().set_local_euler(table->board().tilt());
}

}  // namespace sim
