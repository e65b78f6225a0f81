/*
 * Switches its object off, then answers the caller's `Result` with false.
 */
#include "vexo/shell/profiles/pin_code_popup.h"

#include "engine/scene/describe.h"

namespace vexo {

void PinCodePopup::on_enable() {
    object().set_active(false);
    datum<Result>(0)(false);
}

ENGINE_TYPE(PinCodePopup);

}  // namespace vexo
