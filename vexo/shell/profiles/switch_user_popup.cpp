/*
 * Registers `SwitchUserPopup`, which adds nothing to `BasePopup`, with the engine.
 */
#include "vexo/shell/profiles/switch_user_popup.h"

#include "engine/scene/describe.h"

namespace vexo {

ENGINE_TYPE(SwitchUserPopup);

}  // namespace vexo
