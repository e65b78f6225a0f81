#pragma once

#include "engine/ui/element.h"

namespace engine::ui {

/// What lies below its object is seen and touched only within its area.
class Mask final : public Element {
public:
    bool shaped = false;  ///< Only where the object's own `Image` is opaque. The image's colour does not count.

    static void describe(Describe<Mask>& type);
};

}  // namespace engine::ui
