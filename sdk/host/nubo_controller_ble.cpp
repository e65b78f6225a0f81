/*
 * Links a Bluetooth board in a routine that waits until the former board has reported its
 * disconnection, installs the new one and gives it a fixed time to connect. The board's two events
 * set and clear `_linked`, on which the next link waits.
 */
#include "sdk/host/nubo_controller_ble.h"

#include "engine/scene/describe.h"
#include "protocol/ble/device_ble.h"

namespace nubo {

using DalvaneAPI::Device;
using DalvaneAPI::Platforms::BLE::Device_BLE;

ENGINE_TYPE(NuboControllerBLE);

void NuboControllerBLE::LinkDevice(std::shared_ptr<Device> d) {
    if (IsConnected()) Nubo()->Disconnect();
    // Ends an attempt that is still under way, or its timeout could report a failure while the new
    // board is connecting.
    connecting_.stop();
    if (dynamic_cast<Device_BLE*>(d.get())) connecting_ = start_routine(connect(std::move(d)));
}

engine::Routine NuboControllerBLE::connect(std::shared_ptr<Device> device) {
    if (_linked) co_await engine::until([this] { return !_linked; });

    object().set_name(fmt::format("{0} [{1}]", device->Name(), static_cast<Device_BLE&>(*device).Address()));
    replace_device(device);
    device_handlers_.push_back(device->OnDeviceConnected.subscribe([this](Device&) { handle_connected(); }));
    device_handlers_.push_back(device->OnDeviceDisconnected.subscribe([this](Device&) { handle_disconnected(); }));
    device->Connect();

    co_await engine::real_seconds(_connectTimeout);
    if (!IsConnected()) OnConnectionClosed();
}

// A subscriber that throws must not leave `_linked` wrong, or the next link would wait for ever.

void NuboControllerBLE::handle_connected() {
    guarded(OnConnectionOpened);
    _linked = true;
}

void NuboControllerBLE::handle_disconnected() {
    // Emptied before the subscribers hear of the loss, so that none of them still finds shares of
    // the dead link.
    set_ActiveSubscriptions({});
    guarded(OnConnectionClosed);
    _linked = false;
}

}  // namespace nubo
