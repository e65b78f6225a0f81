#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vexo {

/// Leaves a screen that no popup may interrupt, when the board is lost. Its object must survive scene loads.
class DisconnectionBehaviour : public engine::Component {
public:
    std::string sceneToLoad;       ///< Empty to stay in the scene.
    engine::Event<> OnDisconnect;  ///< The screen has been left.

    static void describe(engine::Describe<DisconnectionBehaviour>& type);

    void DeviceDisconnected();

private:
    engine::Routine leave_scene();
};

}  // namespace vexo
