/*
 * Offers one action, bound by name, that works through the connection manager. The board is
 * disconnected before the scan starts, so that the search does not begin on the old link.
 */
#include "vexo/shell/first_run/connection_error_popup.h"

#include "engine/scene/describe.h"
#include "vexo/shell/connection/dv_connection_manager.h"

namespace vexo {

void ConnectionErrorPopup::Rescan() {
    DVConnectionManager::instance->BoardDisconnection();
    DVConnectionManager::instance->Scan();
}

void ConnectionErrorPopup::describe(engine::Describe<ConnectionErrorPopup>& type) {
    type.extends<BasePopup>();
    type.method("Rescan", &ConnectionErrorPopup::Rescan);
}
ENGINE_TYPE(ConnectionErrorPopup);

}  // namespace vexo
