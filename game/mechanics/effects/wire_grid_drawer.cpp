/*
 * Draws a block of wire cubes from the object's position, which is read afresh at each draw, so
 * the grid follows the object when it moves. Its rotation is not used.
 */
#include "game/mechanics/effects/wire_grid_drawer.h"

#include "engine/render/gizmos.h"
#include "engine/scene/describe.h"

namespace game {

void WireGridDrawer::describe(engine::Describe<WireGridDrawer>& type) {
    type.field("cellsX", &WireGridDrawer::cellsX);
    type.field("cellsY", &WireGridDrawer::cellsY);
    type.field("cellsZ", &WireGridDrawer::cellsZ);
    type.field("cellScale", &WireGridDrawer::cellScale);
    type.field("gridColor", &WireGridDrawer::gridColor);
    type.field("selected", &WireGridDrawer::selected);
}
ENGINE_TYPE(WireGridDrawer);

void WireGridDrawer::on_draw_gizmos() {
    startCellPos = object().position();
    engine::gizmos::color = selected ? gridColor * 1.5f : gridColor;
    // A count of 0 on one axis leaves nothing to draw. With a cellScale of 0.5, cell (2, 0, 1)
    // lies at an offset of (1, 0, 0.5).
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsY; ++j) {
            for (int k = 0; k < cellsZ; ++k) {
                const engine::Vec3 cell{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)};
                engine::gizmos::wire_cube(startCellPos + cell * cellScale, engine::Vec3::one * cellScale);
            }
        }
    }
}

}  // namespace game
