/*
 * Overwrites the connection mode with BLE on creation; the object must carry a `HostConfig`, which
 * is used without a check.
 */
#include "vexo/shell/connection/dv_host_config_to_ble_on_ios.h"

#include "engine/scene/describe.h"
#include "sdk/host/host_config.h"

namespace vexo {

void DVHostConfigToBLEOnIOS::on_create() {
    object().get<nubo::HostConfig>()->ConnectionMode = nubo::NuboHost::ConnectionMode::BLE;
}

ENGINE_TYPE(DVHostConfigToBLEOnIOS);

}  // namespace vexo
