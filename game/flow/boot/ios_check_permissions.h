#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace game {

/// The permission check for devices that authorise the camera and the microphone apart. Nothing starts it by itself.
class iOSCheckPermissions : public engine::Component {
public:
    bool camera_permission = false, microphones_permission = false;

    static void describe(engine::Describe<iOSCheckPermissions>& type);

    engine::Routine Check();
    /// `kind` is one of the engine's names of permissions.
    static bool HasUserAuthorization(std::string_view kind);
    /// Each logs the names of the devices.
    static void findWebCams();
    static void findMicrophones();
};

}  // namespace game
