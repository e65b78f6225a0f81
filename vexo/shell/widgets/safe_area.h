#pragma once

#include "engine/scene/component.h"

namespace vexo {

/// Anchors its object's box, whose parent covers the screen, to the part that no notch or bar hides.
class SafeArea : public engine::Component {
private:
    void on_start() override;
};

}  // namespace vexo
