#pragma once

#include "engine/scene/component.h"

namespace nubo {

/// Lets the scene's first `NuboCursor` work the UI, by adding a `NuboInputModule` to its own object, which should have
/// a `NuboInput`. That takes the place of the built-in module.
///
///     InputModuleSample: {}
class InputModuleSample : public engine::Component {
    void on_start() override;
};

}  // namespace nubo
