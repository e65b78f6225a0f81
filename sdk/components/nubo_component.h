#pragma once

#include <optional>

#include "sdk/components/board_messages.h"
#include "sdk/host/nubo_controller.h"

namespace nubo {

class NuboHost;

/// The base of whatever works with a board. It binds itself to a controller when it starts, and turns the life of
/// the link and its own into two calls: `Initialize` when there is a connected board to work with, and `Shutdown`
/// when that is over.
///
/// The board's events arrive on the delivering thread: the serial port's for USB, the main one for Bluetooth.
class NuboComponent : public engine::Component {
public:
    int NuboControllerID = 0;  ///< Bluetooth has controller 0 only.

    static void describe(engine::Describe<NuboComponent>& type);

    /// Empty until it is bound.
    engine::Ref<NuboController> Controller() const { return controller_; }
    /// Binds it now. False unless `id` is its `NuboControllerID` and that controller exists.
    bool SetController(int id);

protected:
    /// When the board connects, even if this component is disabled, and when it is enabled with a connected board.
    /// Never twice without a `Shutdown` between.
    virtual void Initialize() = 0;
    /// When it is disabled or destroyed, or the app quits, while it works; and whenever the link closes.
    virtual void Shutdown() = 0;

    /// An override runs this first.
    void on_start() override;

    /// Null before the controller's first link.
    std::shared_ptr<DalvaneAPI::Device> device() const;
    bool is_connected() const;

    /// Attaches a handler to one of the board's events, until `release_board`.
    template <class Self, class... Args, class... Parameters>
    void listen(engine::Event<Args...>& event, void (Self::*handler)(Parameters...)) {
        listen(
            event.subscribe([self = static_cast<Self*>(this), handler](Args... args) { (self->*handler)(args...); }));
    }
    void listen(engine::Subscription handler) { handlers_.push_back(std::move(handler)); }
    /// Takes a share of a stream, but never a second, until `unsubscribe` or `release_board`. The rate is in hertz.
    void subscribe(BoardMessage message, std::optional<float> frequency = {});
    void unsubscribe(BoardMessage message);
    /// Asks for a message once.
    void request(BoardMessage message);
    /// Detaches every handler, and gives back every share. It waits for a handler that is running, so hold no lock.
    void release_board();

private:
    void on_create() final;
    void on_enable() final;
    void on_disable() final;
    void on_app_quit() final;
    void on_destroy() final;

    void begin_work();
    void end_work();
    void handle_link_closed();

    engine::Ref<NuboController> controller_;
    engine::Ref<NuboHost> _host;
    bool _applicationQuitted = false;
    bool working_ = false;
    std::vector<engine::Subscription> handlers_;
    std::vector<BoardMessage> shares_;
};

}  // namespace nubo
