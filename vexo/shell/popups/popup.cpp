/*
 * Registers a popup slot's two fields with the engine's type description.
 */
#include "vexo/shell/popups/popup.h"

#include "engine/scene/describe.h"

namespace vexo {

void Popup::describe(engine::Describe<Popup>& type) {
    type.field("type", &Popup::type);
    type.field("go", &Popup::go);
}

}  // namespace vexo
