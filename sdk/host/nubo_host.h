#pragma once

#include <deque>
#include <optional>

#include "sdk/host/nubo_controller.h"

namespace DalvaneAPI::Platforms::USB {
class DeviceManager_USB;
}
namespace DalvaneAPI::Platforms::BLE {
class DeviceManager_BLE;
}

namespace nubo {

class HostConfig;

/// Actions that any thread hands to the main one.
class ActionQueue {
public:
    void Enqueue(std::function<void()> action);
    /// The oldest action, if there is one.
    std::optional<std::function<void()>> Dequeue();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

/// The app's one way to its boards: it finds them, and keeps a controller for each. It is never placed in a scene,
/// but made on first use, after the `HostConfig` of the loaded scenes. Main thread.
class NuboHost : public engine::Component {
public:
    enum class ConnectionMode { USB, BLE };
    /// Whether, and by what, the last linked Bluetooth board is remembered and linked again by itself.
    enum class PseudoPairingMode { OFF, NAME, MAC_ADDR };

    /// What the command line says about the link.
    struct LinkOptions {
        std::optional<ConnectionMode> mode;  ///< Holds over the scene's.
        std::string device_folder = "/dev";  ///< Where the serial ports are.
    };

    static constexpr int MaxDeviceCapacity = 10;  ///< What `Controllers` reserves; it can grow beyond.
    /// Read when the host is made.
    static LinkOptions link_options;
    /// Run in order, once a frame.
    static ActionQueue ExecuteOnMainThread;

    engine::Event<int> OnNuboControllerUSBLinked;  ///< The controller's index.
    /// The name and the address of a board that this scan had not found yet.
    engine::Event<const std::string&, const std::string&> OnBLEDeviceDiscovered;
    /// Raised with false 10 s after the latest `Scan`, even when a board was linked meanwhile.
    engine::Event<bool> OnScanTimeout;

    /// Empty only when the host is gone and the app is shutting down.
    static engine::Ref<NuboHost> Instance();
    /// Empty until something has asked for the instance.
    static engine::Ref<NuboHost> existing() { return _instance; }
    /// Blocks until the events of all that has reached the serial ports have been raised. With a board in the same
    /// process, this makes a run over USB repeat exactly.
    static void wait_for_serial_deliveries();

    NuboHost();
    ~NuboHost() override;
    static void describe(engine::Describe<NuboHost>& type);

    ConnectionMode Mode() const { return mode_; }
    /// By their ids. Bluetooth has exactly one.
    const std::vector<engine::Ref<NuboController>>& Controllers() const { return controllers_; }
    /// Empty when there is no such controller.
    engine::Ref<NuboController> GetController(int id) const;

    /// Forgets every Bluetooth board but the connected one, and looks for boards anew.
    void Scan();
    /// Links controller 0 to a board that the scan has found, and stops the scan. False when there is no such board.
    bool LinkControllerBLE_Name(const std::string& deviceName);
    bool LinkControllerBLE_MAC_Addr(const std::string& addr);

private:
    using DevicePtr = std::shared_ptr<DalvaneAPI::Device>;

    void on_create() override;
    void update() override;

    void set_up_bluetooth();
    void set_up_usb();
    void CreateController(int id);
    void RefreshAvailableDevices_USB();
    void HandleDiscoveredDevice(const DevicePtr& dev);
    bool link_by(PseudoPairingMode key, const std::string& wanted);
    void SaveFavoriteBLEDevicePrefs(const DalvaneAPI::Device& d) const;
    engine::Routine ScanTimeout();

    static constexpr std::string_view _favoriteBLEDevicePrefsKey = "FavoriteBLEDevice";
    static constexpr float _scanTimeout = 10;  ///< Real seconds.
    static engine::Ref<NuboHost> _instance;

    ConnectionMode mode_ = ConnectionMode::USB;
    engine::Ref<HostConfig> _config;
    std::unique_ptr<DalvaneAPI::Platforms::USB::DeviceManager_USB> _devManagerUSB;
    std::unique_ptr<DalvaneAPI::Platforms::BLE::DeviceManager_BLE> _devManagerBLE;
    std::vector<engine::Ref<NuboController>> controllers_;
    PseudoPairingMode _pseudoPairingMode = PseudoPairingMode::OFF;
    engine::RoutineHandle scan_timeout_;
};

}  // namespace nubo
