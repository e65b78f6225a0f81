#pragma once

#include <optional>
#include <string>

#include "protocol/device_manager.h"

namespace DalvaneAPI::Platforms::USB {

/// What discovery reads on Windows. Keys are full paths under the local machine, separated by backslashes.
class RegistryReader {
public:
    virtual ~RegistryReader() = default;

    /// Bare names; none for a missing key.
    virtual std::vector<std::string> sub_keys(const std::string& key) const = 0;
    virtual std::optional<std::string> value(const std::string& key, const std::string& name) const = 0;
    /// The serial ports that exist now, such as "COM5".
    virtual std::vector<std::string> port_names() const = 0;
};

/// Lists the boards that are plugged in by USB.
class DeviceManager_USB : public DeviceManager {
public:
    static constexpr std::string_view DalvanePID = "0100";            ///< A board running its firmware.
    static constexpr std::string_view DalvaneBootLoaderPID = "0000";  ///< A board in its boot loader.
    static constexpr std::string_view CraylePID = "0001";             ///< The maker's other board, which is not ours.

    /// Finds boards by the names of the device files in a folder.
    explicit DeviceManager_USB(std::string device_folder = "/dev");
    /// Finds boards in the Windows registry, by the maker's vendor id: four hexadecimal digits.
    DeviceManager_USB(std::unique_ptr<RegistryReader> registry, std::string vendor_id);

    /// Device files give new `Device_USB` objects at each call. The registry is read at the first call only.
    const Devices& Discover() override;

private:
    void discover_device_files();
    void discover_installed_devices();
    void WinRegAssociatedCOMPorts(std::string_view vid, std::string_view pid);

    std::string device_folder_;
    std::unique_ptr<RegistryReader> registry_;
    std::string VID;
    bool _installedDevicesRecovered = false;
    Devices _installedDevices;  ///< Known to the system, plugged in or not.
};

}  // namespace DalvaneAPI::Platforms::USB
