#include "sdk/host/host_config.h"

#include "engine/device/permissions.h"
#include "engine/scene/describe.h"

namespace nubo {

void HostConfig::describe(engine::Describe<HostConfig>& type) {
    type.field("ConnectionMode", &HostConfig::ConnectionMode);
    type.field("PseudoPairingMode", &HostConfig::PseudoPairingMode);
}
ENGINE_TYPE(HostConfig);

void HostConfig::on_create() { _host = NuboHost::Instance(); }

void HostConfig::on_start() {
    // A phone does not scan for Bluetooth devices without it.
    if (!engine::has_permission(engine::location_permission)) engine::request_permission(engine::location_permission);
}

}  // namespace nubo
