/*
 * Raises `OnDisconnect` once the screen has been left: within the call itself when no scene is
 * named, otherwise after the load. Subscribers must therefore be in place before
 * `DeviceDisconnected` is called.
 */
#include "vexo/shell/connection/disconnection_behaviour.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace vexo {

void DisconnectionBehaviour::DeviceDisconnected() {
    if (sceneToLoad.empty()) return OnDisconnect();
    start_routine(leave_scene());
}

engine::Routine DisconnectionBehaviour::leave_scene() {
    co_await engine::load_scene(sceneToLoad);
    OnDisconnect();
    co_await engine::next_frame();
}

void DisconnectionBehaviour::describe(engine::Describe<DisconnectionBehaviour>& type) {
    type.field("sceneToLoad", &DisconnectionBehaviour::sceneToLoad);
    type.field("OnDisconnect", &DisconnectionBehaviour::OnDisconnect);
}
ENGINE_TYPE(DisconnectionBehaviour);

}  // namespace vexo
