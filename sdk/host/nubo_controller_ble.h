#pragma once

#include "sdk/host/nubo_controller.h"

namespace nubo {

/// Gives a Bluetooth board a limited time to connect. It does not reconnect: that takes a new link.
class NuboControllerBLE : public NuboController {
public:
    /// A board that is still connected is let go first. Anything but a Bluetooth board links nothing.
    void LinkDevice(std::shared_ptr<DalvaneAPI::Device> d) override;

private:
    engine::Routine connect(std::shared_ptr<DalvaneAPI::Device> device);
    void handle_connected();
    void handle_disconnected();

    static constexpr float _connectTimeout = 5;  ///< Real seconds.

    bool _linked = false;  ///< The board has reported its connection, and not yet its disconnection.
    engine::RoutineHandle connecting_;
};

}  // namespace nubo
