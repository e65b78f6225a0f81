#pragma once

#include "engine/scene/component.h"

namespace vexo {

/// Keeps the screen in landscape.
class RotationSetter : public engine::Component {
public:
    /// The last one created.
    static inline engine::Ref<RotationSetter> I;

    static void describe(engine::Describe<RotationSetter>& type);

    /// To the side that is shown now.
    void LockRotation();
    void UnlockRotation();

private:
    void on_create() override { I = *this; }
    void on_start() override { UnlockRotation(); }
};

}  // namespace vexo
