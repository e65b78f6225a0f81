/*
 * Finds boards over USB or Bluetooth and gives them controllers, which it makes as child objects.
 * `on_create` settles the mode, and at most one of the two device managers is made; what needs the
 * other tests for null and does nothing. Over USB, each refresh pairs controllers that have no
 * connection with devices that are not taken. Over Bluetooth, controller 0 is linked by name, by
 * address or as the remembered favourite. `update` runs the actions that other threads have
 * queued.
 */
#include "sdk/host/nubo_host.h"

#include <algorithm>

#include "engine/base/preferences.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/world.h"
#include "protocol/ble/device_ble.h"
#include "protocol/ble/device_manager_ble.h"
#include "protocol/usb/device_manager_usb.h"
#include "protocol/usb/device_usb.h"
#include "sdk/host/host_config.h"
#include "sdk/host/nubo_controller_ble.h"
#include "sdk/host/nubo_controller_usb.h"

namespace nubo {
namespace {

using DalvaneAPI::Platforms::BLE::Device_BLE;
using DalvaneAPI::Platforms::BLE::DeviceManager_BLE;
using DalvaneAPI::Platforms::USB::DeviceManager_USB;

/// The text by which a Bluetooth board is known in that mode.
const std::string& key_of(const DalvaneAPI::Device& device, NuboHost::PseudoPairingMode mode) {
    // The cast is unchecked, so a mode other than NAME requires a Bluetooth device.
    return mode == NuboHost::PseudoPairingMode::NAME ? device.Name() : static_cast<const Device_BLE&>(device).Address();
}

}  // namespace

void ActionQueue::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::optional<std::function<void()>> ActionQueue::Dequeue() {
    const std::lock_guard lock(mutex_);
    if (actions_.empty()) return std::nullopt;
    // Taken out under the lock but run by the caller after it, so an action may itself call
    // `Enqueue` without a deadlock.
    std::function<void()> oldest = std::move(actions_.front());
    actions_.pop_front();
    return oldest;
}

NuboHost::LinkOptions NuboHost::link_options;
ActionQueue NuboHost::ExecuteOnMainThread;
engine::Ref<NuboHost> NuboHost::_instance;

NuboHost::NuboHost() { controllers_.reserve(MaxDeviceCapacity); }
// Defined here, where the device managers are complete types, as their unique_ptr members need for
// deletion.
NuboHost::~NuboHost() = default;

void NuboHost::describe(engine::Describe<NuboHost>& type) {
    type.property("Mode", &NuboHost::Mode);
    type.method("Scan", &NuboHost::Scan);
    // Drops unrun whatever is still queued, so that no action carries over into the new world.
    type.on_new_world([] {
        while (ExecuteOnMainThread.Dequeue()) {
        }
    });
}
ENGINE_TYPE(NuboHost);

engine::Ref<NuboHost> NuboHost::Instance() {
    if (!_instance && engine::World::current() && !engine::world().shutting_down()) {
        const auto object = engine::create_object("NuboHost");
        engine::make_persistent(*object);
        object->add<NuboHost>([](NuboHost& host) { _instance = host; });
    }
    return _instance;
}

void NuboHost::wait_for_serial_deliveries() {
    if (!_instance) return;
    for (const auto& controller : _instance->controllers_) {
        // Null for a Bluetooth board or a controller without a device, and the wait is then
        // skipped. The shared pointer keeps the device alive during the wait.
        const auto device = std::dynamic_pointer_cast<DalvaneAPI::Platforms::USB::Device_USB>(controller->Nubo());
        while (device && device->is_delivering()) std::this_thread::yield();
    }
}

void NuboHost::on_create() {
    _config = engine::find_component<HostConfig>();
    // Without a config no manager and no controller is made, so `Scan` and the link methods do
    // nothing.
    if (!_config) return engine::log_warning("Could not find an HostConfig script in scene hierarchy.");
    mode_ = link_options.mode.value_or(_config->ConnectionMode);
    if (mode_ == ConnectionMode::BLE) {
        set_up_bluetooth();
    } else {
        set_up_usb();
    }
}

void NuboHost::set_up_bluetooth() {
    _pseudoPairingMode = _config->PseudoPairingMode;
    _devManagerBLE = std::make_unique<DeviceManager_BLE>();
    _devManagerBLE->OnDeviceDiscovered.add(*this, &NuboHost::HandleDiscoveredDevice);
    // With pairing on, the first scan starts by itself once the manager is ready; with OFF, it
    // takes a call of `Scan`.
    if (_pseudoPairingMode != PseudoPairingMode::OFF)
        _devManagerBLE->OnBleDeviceManagerIsInitialized.add(*this, &NuboHost::Scan);
    // Made at once, since the linking code uses controller 0 without testing for it.
    CreateController(0);
}

void NuboHost::set_up_usb() {
    _devManagerUSB = std::make_unique<DeviceManager_USB>(link_options.device_folder);
    RefreshAvailableDevices_USB();
    if (_devManagerUSB->AvailableDevices().empty())
        engine::log_warning("Could not find any available Nubo device on host.");
}

void NuboHost::update() {
    // Runs until the queue is empty, so an action queued by another action still runs in this
    // frame.
    while (const auto action = ExecuteOnMainThread.Dequeue()) {
        // Calling an empty std::function would throw.
        if (*action) guarded(*action);
    }
    if (_devManagerUSB && engine::Input::pressed(engine::Key::f5)) RefreshAvailableDevices_USB();
}

engine::Ref<NuboController> NuboHost::GetController(int id) const {
    return id >= 0 && id < std::ssize(controllers_) ? controllers_[id] : nullptr;
}

// Callers pass the current size of the list, so the id is also the index.
void NuboHost::CreateController(int id) {
    const auto child = engine::create_object(fmt::format("Controller{}", id), object());
    if (mode_ == ConnectionMode::BLE) {
        controllers_.push_back(child->add<NuboControllerBLE>());
    } else {
        controllers_.push_back(child->add<NuboControllerUSB>());
    }
    controllers_.back()->set_ID(id);
}

void NuboHost::RefreshAvailableDevices_USB() {
    const auto& devices = _devManagerUSB->Discover();
    // A linked controller's object is named after its id and device, such as "0: ttyUSB0", so a
    // device counts as taken when a controller's name contains its own. The name stays after a
    // loss, which leaves that device to the controller's own retries.
    const auto is_taken = [this](const DalvaneAPI::Device& device) {
        return std::ranges::any_of(controllers_, [&](const auto& controller) {
            return controller->object().name().find(device.Name()) != std::string::npos;
        });
    };
    // `LinkDevice` sets the name even when the connection fails, so the device then counts as
    // taken and the loop moves on. Take A, which fails, and B: controller 0 links A, A is passed
    // over, controller 0 links B, and `index` goes to 1. Controller 1 finds B taken, `deviceID`
    // reaches 2 and the loop ends.
    for (int index = 0, deviceID = 0; index < std::ssize(devices) && deviceID < std::ssize(devices);) {
        // One new controller a round is enough, since `index` grows by at most one a round and so
        // never overtakes the list.
        if (controllers_.size() < devices.size()) CreateController(static_cast<int>(controllers_.size()));
        if (controllers_[index]->IsConnected()) {
            ++index;
        } else if (is_taken(*devices[deviceID])) {
            ++deviceID;
        } else {
            controllers_[index]->LinkDevice(devices[deviceID]);
            // Raised after every link made here, even when the board failed to connect.
            OnNuboControllerUSBLinked(index);
        }
    }
}

void NuboHost::Scan() {
    if (!_devManagerBLE) return;
    if (const auto controller = GetController(0); controller && controller->IsConnected()) {
        _devManagerBLE->RemoveAllDevicesExcept(*controller->Nubo());
    } else {
        _devManagerBLE->ClearAvailableDevicesList();
    }
    _devManagerBLE->StopScan();
    _devManagerBLE->StartScan();
    // The former timeout would cut the new scan short: a second `Scan` after 8 s would be stopped
    // 2 s later.
    scan_timeout_.stop();
    scan_timeout_ = start_routine(ScanTimeout());
}

engine::Routine NuboHost::ScanTimeout() {
    co_await engine::real_seconds(_scanTimeout);
    _devManagerBLE->StopScan();
    OnScanTimeout(false);
}

void NuboHost::HandleDiscoveredDevice(const DevicePtr& dev) {
    // The stored text is compared by the current pairing mode, so a favourite saved by name is not
    // matched against an address unless the two are equal.
    if (_pseudoPairingMode != PseudoPairingMode::OFF && engine::Preferences::has(_favoriteBLEDevicePrefsKey) &&
        engine::Preferences::get_text(_favoriteBLEDevicePrefsKey) == key_of(*dev, _pseudoPairingMode)) {
        GetController(0)->LinkDevice(dev);
        _devManagerBLE->StopScan();
    }
    // Reports the board even when it has just been linked, and gives its address whatever the
    // pairing mode.
    OnBLEDeviceDiscovered(dev->Name(), key_of(*dev, PseudoPairingMode::MAC_ADDR));
}

bool NuboHost::LinkControllerBLE_Name(const std::string& deviceName) {
    return link_by(PseudoPairingMode::NAME, deviceName);
}

bool NuboHost::LinkControllerBLE_MAC_Addr(const std::string& addr) {
    return link_by(PseudoPairingMode::MAC_ADDR, addr);
}

bool NuboHost::link_by(PseudoPairingMode key, const std::string& wanted) {
    if (!_devManagerBLE) return false;
    for (const DevicePtr& device : _devManagerBLE->AvailableDevices()) {
        if (key_of(*device, key) != wanted) continue;
        // Saved before linking, so the board is remembered even if it fails to connect. The
        // pairing mode picks the stored text, not `key`: a board found by name under MAC_ADDR is
        // stored by its address.
        if (_pseudoPairingMode != PseudoPairingMode::OFF) SaveFavoriteBLEDevicePrefs(*device);
        GetController(0)->LinkDevice(device);
        _devManagerBLE->StopScan();
        return true;
    }
    return false;
}

void NuboHost::SaveFavoriteBLEDevicePrefs(const DalvaneAPI::Device& d) const {
    engine::Preferences::set_text(_favoriteBLEDevicePrefsKey, key_of(d, _pseudoPairingMode));
}

}  // namespace nubo
