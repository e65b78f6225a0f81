#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace game {

/// A grid of wire cubes among the gizmos, for lining up a level's pieces.
class WireGridDrawer : public engine::Component {
public:
    int cellsX = 0, cellsY = 0, cellsZ = 0;
    float cellScale = 0;  ///< The edge of a cube.
    engine::Color gridColor;
    bool selected = false;  ///< Draws it brighter, to pick it out among several.

    static void describe(engine::Describe<WireGridDrawer>& type);

private:
    void on_draw_gizmos() override;

    engine::Vec3 startCellPos;
};

}  // namespace game
