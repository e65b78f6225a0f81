#pragma once

#include "engine/scene/component.h"

namespace vexo {

/// Forces the `HostConfig` on its object to Bluetooth, for devices that have no serial ports.
class DVHostConfigToBLEOnIOS : public engine::Component {
private:
    void on_create() override;
};

}  // namespace vexo
