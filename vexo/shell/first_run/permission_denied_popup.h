#pragma once

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// The camera was refused. The only way on is out.
class PermissionDeniedPopup : public BasePopup {
public:
    static void describe(engine::Describe<PermissionDeniedPopup>& type);

    void Confirm();
};

}  // namespace vexo
