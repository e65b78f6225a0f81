#pragma once

#include "engine/scene/component.h"

class Graph_Plot;

namespace engine::ui {
class Text;
}
namespace vexo {
class VexoController;
}

namespace game {

class Catapult;

/// A developer's panel that plots the toy's rotation: as measured, as smoothed, and as the catapult has it.
class DEBUG_Plot_Magnet : public engine::Component {
public:
    using Plot = engine::Ref<Graph_Plot>;

    engine::Ref<vexo::VexoController> vexo_controller;  ///< Looked up when unset, and the catapult beside it.
    engine::Ref<Catapult> catapult;
    engine::Ref<engine::ui::Text> grounding_status_text;
    Plot delta_angle;
    Plot rot_x, rot_y, rot_z;
    Plot vexo_rot_x, vexo_rot_y, vexo_rot_z;
    Plot cat_rot_x, cat_rot_y, cat_rot_z;
    float alpha = 0.5f;  ///< Of the plots, 0 to 1.

    static void describe(engine::Describe<DEBUG_Plot_Magnet>& type);

private:
    void on_enable() override;
    void update() override;
};

}  // namespace game
