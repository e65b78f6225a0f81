#pragma once

#include "engine/scene/scene.h"

namespace game {

/// The object of the camera through which levels are played; empty while there is none.
inline engine::Ref<engine::Object> find_catapult_camera() {
    const auto tagged = engine::find_tagged("catapult camera");
    return tagged.empty() ? nullptr : tagged.front();
}

}  // namespace game
