/*
 * Binds a component to a controller by ID, and reduces start, enable, link and quit signals to
 * calls of `Initialize` and `Shutdown`. `begin_work` and `end_work` use `working_` to ignore
 * repeated signals. Handlers and stream shares are recorded as they are taken, so that
 * `release_board` can undo them all.
 */
#include "sdk/components/nubo_component.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "sdk/host/nubo_host.h"

namespace nubo {

void NuboComponent::describe(engine::Describe<NuboComponent>& type) {
    type.field("NuboControllerID", &NuboComponent::NuboControllerID).at_least(0);
}

void NuboComponent::on_create() { _host = NuboHost::Instance(); }

void NuboComponent::on_start() {
    if (controller_) return begin_work();
    SetController(NuboControllerID);
    // A USB controller may be linked after this start. Each linked ID is passed to
    // `SetController`, which turns away those meant for other components.
    if (_host && _host->Mode() == NuboHost::ConnectionMode::USB)
        _host->OnNuboControllerUSBLinked.add(*this, &NuboComponent::SetController);
}

void NuboComponent::on_enable() { begin_work(); }

void NuboComponent::on_disable() { end_work(); }

void NuboComponent::on_app_quit() {
    end_work();
    _applicationQuitted = true;
}

void NuboComponent::on_destroy() {
    end_work();
    // Gives back whatever a `Shutdown` override has left behind.
    release_board();
}

bool NuboComponent::SetController(int id) {
    if (id != NuboControllerID) return false;
    if (!_host) _host = NuboHost::Instance();
    const auto wanted = _host ? _host->GetController(id) : nullptr;
    if (wanted != controller_) {
        // Must precede the swap: `Shutdown` still has to reach the old board and return its shares
        // to the old controller.
        end_work();
        if (controller_) {
            controller_->OnConnectionOpened.remove(*this, &NuboComponent::begin_work);
            controller_->OnConnectionClosed.remove(*this, &NuboComponent::handle_link_closed);
        }
        controller_ = wanted;
        if (controller_) {
            controller_->OnConnectionOpened.add(*this, &NuboComponent::begin_work);
            controller_->OnConnectionClosed.add(*this, &NuboComponent::handle_link_closed);
        }
    }
    if (!controller_) {
        engine::log_warning("{0} ({1}): Could not find a Nubo controller with ID {2}", object().name(), type().name(),
                            id);
        return false;
    }
    // A controller that is already connected will not announce it again. If it is not connected,
    // or work is under way, this does nothing.
    begin_work();
    return true;
}

void NuboComponent::begin_work() {
    if (working_ || _applicationQuitted || !is_connected()) return;
    // Set before the call, so that a signal raised during `Initialize` cannot start it a second
    // time.
    working_ = true;
    guarded([this] { Initialize(); });
}

void NuboComponent::end_work() {
    if (std::exchange(working_, false)) guarded([this] { Shutdown(); });
}

void NuboComponent::handle_link_closed() {
    // `working_` is not asked, so a disabled component gets a further `Shutdown` here. Overrides
    // must therefore cope with a closed link and with nothing left to undo.
    working_ = false;
    guarded([this] { Shutdown(); });
}

std::shared_ptr<DalvaneAPI::Device> NuboComponent::device() const {
    return controller_ ? controller_->Nubo() : nullptr;
}

bool NuboComponent::is_connected() const { return controller_ && controller_->IsConnected(); }

void NuboComponent::subscribe(BoardMessage message, std::optional<float> frequency) {
    // A repeated message keeps its first rate, even if another frequency is given.
    if (!is_connected() || std::ranges::count(shares_, message) > 0) return;
    shares_.push_back(message);
    if (frequency) {
        controller_->Subscribe(message.block, message.sub, *frequency);
    } else {
        controller_->Subscribe(message.block, message.sub);
    }
}

void NuboComponent::unsubscribe(BoardMessage message) {
    const auto share = std::ranges::find(shares_, message);
    if (share == shares_.end()) return;
    // Erased even without a controller; the loop in `release_board` relies on this to end.
    shares_.erase(share);
    if (controller_) controller_->Unsubscribe(message.block, message.sub);
}

void NuboComponent::request(BoardMessage message) {
    if (controller_) controller_->UnitRequest(message.block, message.sub);
}

void NuboComponent::release_board() {
    // Handlers go first, so none runs while the shares are being returned.
    handlers_.clear();
    while (!shares_.empty()) unsubscribe(shares_.front());
}

}  // namespace nubo
