/*
 * Connects a wired board directly in `LinkDevice`, and after a loss retries in a routine until the
 * board is back. A loss arrives on the reading thread, which empties the share table and queues
 * the rest, so that `open_`, the events and the routine are touched on the main thread only.
 */
#include "sdk/host/nubo_controller_usb.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"
#include "sdk/host/nubo_host.h"

namespace nubo {

ENGINE_TYPE(NuboControllerUSB);

void NuboControllerUSB::LinkDevice(std::shared_ptr<DalvaneAPI::Device> d) {
    if (!d) throw std::invalid_argument("A USB controller cannot be linked without a device.");
    // Tests what the subscribers were told, not the link: after a loss this stays true until the
    // queued closing has run.
    if (open_) {
        // The components still work with the former link, and would never start on this one.
        Nubo()->Disconnect();
        set_ActiveSubscriptions({});
        announce_closed();
    }

    object().set_name(fmt::format("{}: {}", ID(), d->Name()));
    replace_device(d);
    device_handlers_.push_back(
        d->OnConnectionLost.subscribe([this, &device = *d, self = engine::Ref(*this)] { handle_loss(device, self); }));

    if (d->Connect()) {
        reconnecting_.stop();
        engine::log_info("{} is connected.", d->Name());
        announce_opened();
    } else {
        engine::log_warning("{} failed to connect.", d->Name());
        announce_closed();
    }
}

void NuboControllerUSB::handle_loss(const DalvaneAPI::Device& device, engine::Ref<NuboControllerUSB> self) {
    engine::log_warning("{} has been disconnected, please reconnect the device.", device.Name());
    set_ActiveSubscriptions({});
    NuboHost::ExecuteOnMainThread.Enqueue([self] {
        // The controller may be destroyed between the loss and the frame that runs this.
        if (!self) return;
        self->announce_closed();
        // Keeps a single retry loop alive when losses follow one another.
        self->reconnecting_.stop();
        self->reconnecting_ = self->start_routine(self->reconnect());
    });
}

engine::Routine NuboControllerUSB::reconnect() {
    while (!IsConnected()) {
        // The wait comes first, so even the first retry follows 3 s after the routine starts.
        co_await engine::real_seconds(_reconnectInterval);
        Nubo()->Connect();
    }
    engine::log_info("{} reconnection successful.", Nubo()->Name());
    announce_opened();
}

void NuboControllerUSB::announce_opened() {
    open_ = true;
    guarded(OnConnectionOpened);
}

void NuboControllerUSB::announce_closed() {
    // Set before the event, so a subscriber that links anew from its handler does not close the
    // link twice.
    open_ = false;
    guarded(OnConnectionClosed);
}

}  // namespace nubo
