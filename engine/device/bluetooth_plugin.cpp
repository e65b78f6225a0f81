/*
 * Keeps the installed plugin, gives callers a new do-nothing one while there is none, and posts
 * replies as messages to the object that `receiver` names.
 */
#include "engine/device/bluetooth_plugin.h"

#include "engine/scene/messages.h"

namespace engine {
namespace {

std::shared_ptr<BluetoothPlugin> installed;

}  // namespace

std::shared_ptr<BluetoothPlugin> BluetoothPlugin::getInstance() {
    return installed ? installed : std::make_shared<BluetoothPlugin>();
}

void BluetoothPlugin::install(std::shared_ptr<BluetoothPlugin> plugin) { installed = std::move(plugin); }

void BluetoothPlugin::reply(std::string message) { post_message(receiver, "OnBluetoothMessage", std::move(message)); }

}  // namespace engine
