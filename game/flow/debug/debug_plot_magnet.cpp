/*
 * Feeds a set of graphs with the rotations of the toy and the catapult, one graph for each Euler
 * angle, and writes the catapult's grounding status as text. Enabling the panel resolves the
 * references that were left unset and fades the graphs; each update then pushes the latest values.
 * A source that is still missing is skipped, and its graphs keep the value they had.
 */
#include "game/flow/debug/debug_plot_magnet.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/mechanics/catapult/catapult.h"
#include "morlinx/media/drawing/graph_plot.h"
#include "vexo/shell/toy/vexo_controller.h"

namespace game {
namespace {

// Splits a rotation into its three Euler angles, since each graph takes a single number.
void plot(engine::Quat rotation, Graph_Plot& x, Graph_Plot& y, Graph_Plot& z) {
    const engine::Vec3 angles = rotation.euler();
    x.value = angles.x;
    y.value = angles.y;
    z.value = angles.z;
}

}  // namespace

void DEBUG_Plot_Magnet::describe(engine::Describe<DEBUG_Plot_Magnet>& type) {
    type.field("vexo_controller", &DEBUG_Plot_Magnet::vexo_controller);
    type.field("catapult", &DEBUG_Plot_Magnet::catapult);
    type.field("grounding_status_text", &DEBUG_Plot_Magnet::grounding_status_text);
    type.field("delta_angle", &DEBUG_Plot_Magnet::delta_angle);
    type.field("rot_x", &DEBUG_Plot_Magnet::rot_x);
    type.field("rot_y", &DEBUG_Plot_Magnet::rot_y);
    type.field("rot_z", &DEBUG_Plot_Magnet::rot_z);
    type.field("vexo_rot_x", &DEBUG_Plot_Magnet::vexo_rot_x);
    type.field("vexo_rot_y", &DEBUG_Plot_Magnet::vexo_rot_y);
    type.field("vexo_rot_z", &DEBUG_Plot_Magnet::vexo_rot_z);
    type.field("cat_rot_x", &DEBUG_Plot_Magnet::cat_rot_x);
    type.field("cat_rot_y", &DEBUG_Plot_Magnet::cat_rot_y);
    type.field("cat_rot_z", &DEBUG_Plot_Magnet::cat_rot_z);
    type.field("alpha", &DEBUG_Plot_Magnet::alpha);
}
ENGINE_TYPE(DEBUG_Plot_Magnet);

void DEBUG_Plot_Magnet::on_enable() {
    // The controller comes first because the catapult may be found through it: an assigned
    // catapult wins, then one on this object, then one on the controller's object. The search runs
    // again at each enabling for whatever is still unset.
    if (!vexo_controller) vexo_controller = engine::find_component<vexo::VexoController>();
    if (!catapult) catapult = object().get<Catapult>();
    if (!catapult && vexo_controller) catapult = vexo_controller->object().get<Catapult>();
    // These ten are used without a check, so each must be assigned in the scene.
    for (const Plot& each :
         {delta_angle, rot_x, rot_y, rot_z, vexo_rot_x, vexo_rot_y, vexo_rot_z, cat_rot_x, cat_rot_y, cat_rot_z}) {
        each->set_alpha(alpha);
    }
}

void DEBUG_Plot_Magnet::update() {
    if (catapult) grounding_status_text->set_text(engine::encode(catapult->grounding_status()).as_text());
    if (vexo_controller) {
        delta_angle->value = vexo_controller->delta_angle();
        plot(vexo_controller->_magnetTracker_Rotation, *rot_x, *rot_y, *rot_z);
        plot(vexo_controller->tracked_rotation, *vexo_rot_x, *vexo_rot_y, *vexo_rot_z);
    }
    // Reads the catapult's shared instance, not the `catapult` field, which serves the status text
    // alone. The rotation is relative to its parent.
    if (Catapult::instance) plot(Catapult::instance->object().local_rotation(), *cat_rot_x, *cat_rot_y, *cat_rot_z);
}

}  // namespace game
