#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <stop_token>

#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace DalvaneAPI {
class Device;
}

namespace nubo {

/// Stands for one board. It tells when the link opens and closes, and counts subscriptions so that components can
/// share the board's streams.
///
/// Its events are raised on the main thread. Its requests may come from any thread, and do nothing while the board is
/// not connected.
class NuboController : public engine::Component {
public:
    /// How many users hold each stream, by `subId << 8 | blockId`.
    using Subscriptions = std::map<std::uint16_t, int>;

    /// Turns the tracking and the buttons half round, for a board that is held the other way.
    std::atomic<bool> LeftHanded = false;
    /// The LED show comes first, and holds the other subscribers up for as long as it takes.
    engine::Event<> OnConnectionOpened;
    /// The link went down, or an attempt to connect failed.
    engine::Event<> OnConnectionClosed;

    static void describe(engine::Describe<NuboController>& type);

    /// Binds this controller to a board, and starts to connect it. Main thread.
    virtual void LinkDevice(std::shared_ptr<DalvaneAPI::Device> d) = 0;

    int ID() const { return _id; }
    void set_ID(int id) { _id = id; }
    /// The linked board, null before the first link. Include protocol/device.h to use it.
    std::shared_ptr<DalvaneAPI::Device> Nubo() const;
    bool IsConnected() const;

    bool IsSubscribedTo(std::uint8_t blockId, std::uint8_t subId) const;
    /// Takes one share of a stream. Only the first share reaches the board, and so its rate holds for all.
    void Subscribe(std::uint8_t blockId, std::uint8_t subId);
    void Subscribe(std::uint8_t blockId, std::uint8_t subId, float frequency);
    /// Gives one share back. All shares end with the link.
    void Unsubscribe(std::uint8_t blockId, std::uint8_t subId);
    /// Asks for a message once.
    void UnitRequest(std::uint8_t blockId, std::uint8_t subId);
    Subscriptions ActiveSubscriptions() const;
    void set_ActiveSubscriptions(Subscriptions subscriptions);

    void PowerCommandShutdown();
    void PowerCommandReboot();

    /// Sets the LEDs breathing in four scattered groups; in random colours when all three channels are 0.
    /// It blocks for 0.6 to 1.5 s, unless a worker's `stop` cuts it short.
    void IdleLEDAnim(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0, const std::stop_token& stop = {});

protected:
    NuboController();

    /// Stops listening to the board that was linked before.
    void replace_device(std::shared_ptr<DalvaneAPI::Device> device);

    std::vector<engine::Subscription> device_handlers_;  ///< On the linked board's events.

private:
    void on_destroy() override;

    /// Null unless it is connected.
    std::shared_ptr<DalvaneAPI::Device> connected_device() const;
    /// The device to ask, when this is the stream's first share.
    std::shared_ptr<DalvaneAPI::Device> take_share(std::uint8_t blockId, std::uint8_t subId);

    int _id = 0;
    mutable std::mutex mutex_;  ///< Guards what follows.
    std::shared_ptr<DalvaneAPI::Device> _device;
    Subscriptions subscriptions_;
    engine::Random random_;  ///< Its own, since the program's generator is for the main thread only.
};

}  // namespace nubo
