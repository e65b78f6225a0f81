/*
 * Applies the flag to the input system once, at start, so changing the field later has no effect
 * by itself.
 */
#include "vexo/shell/widgets/multitouch_controller.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"

namespace vexo {

void MultitouchController::on_start() { engine::Input::set_multi_touch(enableMultitouch); }

void MultitouchController::describe(engine::Describe<MultitouchController>& type) {
    type.field("enableMultitouch", &MultitouchController::enableMultitouch);
}
ENGINE_TYPE(MultitouchController);

}  // namespace vexo
