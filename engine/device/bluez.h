#pragma once

#include <string>
#include <vector>

#include "engine/device/bluetooth_plugin.h"

namespace engine {

/// Which characteristics make up the link. UUIDs, in either case.
struct GattLayout {
    std::vector<std::string> notifying;  ///< All in one service.
    std::string written;                 ///< When empty, the first of that service that can be written to.
};

/// The computer's own radio, through BlueZ on the system bus. It scans, connects, listens, writes and disconnects, on a
/// thread of its own. Without BlueZ or an adapter it says so in the log, and finds nothing. De-initialise it
/// before `main` returns: the thread must not outlast the bus library's statics.
std::shared_ptr<BluetoothPlugin> make_bluez_plugin(GattLayout layout);

}  // namespace engine
