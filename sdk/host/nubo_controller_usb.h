#pragma once

#include "sdk/host/nubo_controller.h"

namespace nubo {

/// Connects a wired board at once, and keeps trying to get it back when it is lost.
class NuboControllerUSB : public NuboController {
public:
    /// Throws without a board. A first attempt that fails is not repeated.
    void LinkDevice(std::shared_ptr<DalvaneAPI::Device> d) override;

private:
    /// On the port's reading thread.
    void handle_loss(const DalvaneAPI::Device& device, engine::Ref<NuboControllerUSB> self);
    engine::Routine reconnect();
    void announce_opened();
    void announce_closed();

    static constexpr int _reconnectInterval = 3;  ///< Real seconds.

    bool open_ = false;  ///< As the subscribers have last been told.
    engine::RoutineHandle reconnecting_;
};

}  // namespace nubo
