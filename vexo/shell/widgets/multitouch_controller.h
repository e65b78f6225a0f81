#pragma once

#include "engine/scene/component.h"

namespace vexo {

/// Decides whether fingers beyond the first count.
class MultitouchController : public engine::Component {
public:
    bool enableMultitouch = false;

    static void describe(engine::Describe<MultitouchController>& type);

private:
    void on_start() override;
};

}  // namespace vexo
