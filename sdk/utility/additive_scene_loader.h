#pragma once

#include "engine/scene/component.h"

namespace nubo {

/// For the first scene of an app: it asks for 60 frames a second, adds every other numbered scene to that one, and
/// disables itself.
///
///     AdditiveSceneLoader: {}
class AdditiveSceneLoader : public engine::Component {
    void on_create() override;
};

}  // namespace nubo
