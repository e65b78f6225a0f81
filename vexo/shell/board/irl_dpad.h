#pragma once

#include "sdk/input/nubo_input.h"

namespace vexo {

/// Tilts a model of the board's four-way pad as the real one is held. It needs a `NuboInput` on its object.
class IRLDPad : public engine::Component {
public:
    enum class id_dir { ID_LEFT, ID_RIGHT, ID_UP, ID_DOWN };

private:
    void on_start() override;
    void update() override;

    engine::Ref<nubo::NuboInput> _NuboInput;
    engine::Quat start_rotation;
};

}  // namespace vexo
