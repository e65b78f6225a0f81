/*
 * Stores what a popup is given, switches its object on or off, and raises the matching event after
 * that.
 */
#include "vexo/shell/popups/base_popup.h"

#include "engine/scene/describe.h"

namespace vexo {

void BasePopup::OpenPopup(PopupData data) {
    // Stored before activation, since `on_enable` reads it; empty data leaves the earlier values
    // in place.
    if (!data.empty()) popupData = std::move(data);
    if (!IsActive()) object().set_active(true);
    engine::log_info("POPUP OPEN");
    onOpen();
}

void BasePopup::ClosePopup() {
    if (IsActive()) object().set_active(false);
    engine::log_info("POPUP CLOSE");
    onClose();
}

void BasePopup::on_enable() { engine::log_info("POPUP ENABLED"); }

void BasePopup::on_disable() { engine::log_info("POPUP DISABLED"); }

void BasePopup::describe(engine::Describe<BasePopup>& type) {
    type.field("onOpen", &BasePopup::onOpen);
    type.field("onClose", &BasePopup::onClose);
    type.property("IsActive", &BasePopup::IsActive);
}
ENGINE_TYPE(BasePopup);

}  // namespace vexo
