/*
 * Finds boards on USB serial ports and lists them as Device_USB objects. The constructor decides
 * the way: with a registry reader, Discover looks up installed boards once and then filters them
 * by the ports present; without one, it scans a folder for device files. Either way the list is
 * emptied first, and the returned reference is to the same list that a later call refills.
 */
#include "protocol/usb/device_manager_usb.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "protocol/usb/device_usb.h"

namespace DalvaneAPI::Platforms::USB {
namespace {

/// The full paths of a folder's entries of any kind whose names begin with `prefix`, sorted.
std::vector<std::string> entries_beginning(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the loop and gives no paths instead
    // of an exception.
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) paths.push_back(entry->path());
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

DeviceManager_USB::DeviceManager_USB(std::string device_folder) : device_folder_(std::move(device_folder)) {}

// The registry must not be null, since Discover takes a null one to mean device files.
DeviceManager_USB::DeviceManager_USB(std::unique_ptr<RegistryReader> registry, std::string vendor_id)
    : registry_(std::move(registry)), VID(std::move(vendor_id)) {}

const DeviceManager::Devices& DeviceManager_USB::Discover() {
    ClearAvailableDevicesList();
    if (registry_) {
        discover_installed_devices();
    } else {
        discover_device_files();
    }
    return _availableDevices;
}

void DeviceManager_USB::discover_device_files() {
    for (const std::string_view prefix : {"ttyACM", "cu.usbmodem"}) {
        for (const std::string& path : entries_beginning(device_folder_, prefix)) {
            _availableDevices.push_back(std::make_shared<Device_USB>(fmt::format("Dalvane ({0})", path), path));
        }
    }
}

void DeviceManager_USB::discover_installed_devices() {
    if (!std::exchange(_installedDevicesRecovered, true)) {
        WinRegAssociatedCOMPorts(VID, DalvanePID);
        WinRegAssociatedCOMPorts(VID, DalvaneBootLoaderPID);
    }
    // The registry keeps boards that were unplugged, so only those whose port exists now are
    // listed, as the same objects at each call.
    const std::vector<std::string> present = registry_->port_names();
    for (const auto& device : _installedDevices) {
        if (std::ranges::count(present, static_cast<Device_USB&>(*device).COMPort()) > 0)
            _availableDevices.push_back(device);
    }
}

void DeviceManager_USB::WinRegAssociatedCOMPorts(std::string_view vid, std::string_view pid) {
    const std::string root = R"(SYSTEM\CurrentControlSet\Enum\USB)";
    // The ? stands for the & between the ids and the * lets further parts follow: vendor 1234 with
    // product 0100 matches VID_1234&PID_0100&MI_00.
    const std::string pattern = fmt::format("VID_{0}?PID_{1}*", vid, pid);
    for (const std::string& product : registry_->sub_keys(root)) {
        if (fnmatch(pattern.c_str(), product.c_str(), FNM_CASEFOLD) != 0) continue;
        const std::string product_key = root + '\\' + product;
        for (const std::string& instance : registry_->sub_keys(product_key)) {
            const std::string key = product_key + '\\' + instance;
            const auto port = registry_->value(key + R"(\Device Parameters)", "PortName");
            // An instance without a port name gives nothing that Device_USB could open.
            if (!port) continue;
            const std::string name = registry_->value(key, "FriendlyName").value_or("Unknown");
            _installedDevices.push_back(std::make_shared<Device_USB>(name, *port));
        }
    }
}

}  // namespace DalvaneAPI::Platforms::USB
