#pragma once

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Offers to drop the link and look for the board again.
class ConnectionErrorPopup : public BasePopup {
public:
    static void describe(engine::Describe<ConnectionErrorPopup>& type);

    void Rescan();
};

}  // namespace vexo
