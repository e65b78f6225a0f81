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
    constexpr std::string_view location = "android.permission.ACCESS_FINE_LOCATION";
    if (!engine::has_permission(location)) engine::request_permission(location);
}

}  // namespace nubo
