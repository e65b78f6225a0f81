/*
 * Has one action, reachable by name through `describe`: confirming asks the world to quit, and
 * nothing here leads back into the flow.
 */
#include "vexo/shell/first_run/permission_denied_popup.h"

#include "engine/scene/describe.h"
#include "engine/scene/world.h"

namespace vexo {

void PermissionDeniedPopup::Confirm() { engine::world().request_quit(); }

void PermissionDeniedPopup::describe(engine::Describe<PermissionDeniedPopup>& type) {
    type.extends<BasePopup>();
    type.method("Confirm", &PermissionDeniedPopup::Confirm);
}
ENGINE_TYPE(PermissionDeniedPopup);

}  // namespace vexo
