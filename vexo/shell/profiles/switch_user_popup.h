#pragma once

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Fills a slot that nothing opens.
class SwitchUserPopup : public BasePopup {};

}  // namespace vexo
