#pragma once

#include <functional>

#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Stands where a pin would be asked for, and refuses at once. Its data are a `Result` and the profile.
class PinCodePopup : public BasePopup {
public:
    using Result = std::function<void(bool)>;

private:
    void on_enable() override;
};

}  // namespace vexo
