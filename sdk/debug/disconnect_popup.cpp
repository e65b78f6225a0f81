/*
 * Rebuilds the list of disconnected controllers whenever a watched connection opens or closes, and
 * enables the panel only while there is text.
 */
#include "sdk/debug/disconnect_popup.h"

#include "engine/scene/describe.h"

namespace nubo {

ENGINE_TYPE(DisconnectPopup);

void DisconnectPopup::on_start() {
    _panel = object().get<engine::ui::Image>();
    _content = object().get_in_children<engine::ui::Text>();
    if (!_panel || !_content) return set_enabled(false);

    _host = NuboHost::Instance();
    if (_host->Mode() == NuboHost::ConnectionMode::USB) {
        if (_host->Controllers().empty()) show("Could not find any available Nubo device on host.");
        // Controllers linked later are watched from here; those already known are picked up by the
        // loop at the end.
        _host->OnNuboControllerUSBLinked.add(*this, [this](int index) {
            watch(*_host->GetController(index));
            UpdatePopup();
        });
    }
    for (const auto& controller : _host->Controllers()) watch(*controller);
}

void DisconnectPopup::watch(NuboController& controller) {
    for (auto* event : {&controller.OnConnectionOpened, &controller.OnConnectionClosed}) {
        // Removed first, so that a controller watched twice still calls UpdatePopup once per
        // event.
        event->remove(*this);
        event->add(*this, &DisconnectPopup::UpdatePopup);
    }
}

void DisconnectPopup::UpdatePopup() {
    std::string text;
    for (const auto& controller : _host->Controllers()) {
        if (!controller->IsConnected()) text += fmt::format("Controller ({0}) disconnected\n", controller->ID());
    }
    show(std::move(text));
}

void DisconnectPopup::show(std::string text) {
    // Must come before the move, which leaves the text unspecified.
    _panel->set_enabled(!text.empty());
    _content->set_text(std::move(text));
}

}  // namespace nubo
