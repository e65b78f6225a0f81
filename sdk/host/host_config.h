#pragma once

#include "sdk/host/nubo_host.h"

namespace nubo {

/// Tells the host which link to use, and makes the host when its scene loads. It must be in the first scene that has
/// anything to do with a board.
///
///     HostConfig: {ConnectionMode: BLE, PseudoPairingMode: "OFF"}
class HostConfig : public engine::Component {
public:
    NuboHost::ConnectionMode ConnectionMode = NuboHost::ConnectionMode::USB;
    NuboHost::PseudoPairingMode PseudoPairingMode = NuboHost::PseudoPairingMode::OFF;

    static void describe(engine::Describe<HostConfig>& type);

private:
    void on_create() override;
    void on_start() override;

    engine::Ref<NuboHost> _host;
};

}  // namespace nubo
