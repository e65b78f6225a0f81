#pragma once

#include "sdk/input/nubo_input.h"

namespace vexo {

/// Pushes a model of a board's button in while the real one is held. It needs a `NuboInput` on its object.
class IRLButton : public engine::Component {
public:
    nubo::NuboButtons button = nubo::NuboButtons::Cross;

    static void describe(engine::Describe<IRLButton>& type);

private:
    void on_start() override { _NuboInput = object().get<nubo::NuboInput>(); }
    void update() override;

    engine::Ref<nubo::NuboInput> _NuboInput;
};

}  // namespace vexo
