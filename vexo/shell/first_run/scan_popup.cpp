/*
 * Turns its icon by a fixed step at each update. It stores no scanning state: the `scanning`
 * property just reports whether the popup is active and enabled.
 */
#include "vexo/shell/first_run/scan_popup.h"

#include "engine/scene/describe.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

void ScanPopup::update() { turn_spinner(*scanningIcon, iconRotationSpeed); }

void ScanPopup::describe(engine::Describe<ScanPopup>& type) {
    type.extends<BasePopup>();
    type.field("scanningIcon", &ScanPopup::scanningIcon);
    type.field("iconRotationSpeed", &ScanPopup::iconRotationSpeed);
    type.property("scanning", &ScanPopup::scanning);
}
ENGINE_TYPE(ScanPopup);

}  // namespace vexo
