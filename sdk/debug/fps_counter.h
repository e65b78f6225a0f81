#pragma once

#include <optional>

#include "engine/ui/text.h"
#include "sdk/utility/counter.h"

namespace nubo {

/// Shows the frame rate in the `Text` of its own object.
///
///     FPSCounter: {}
class FPSCounter : public engine::Component {
    void on_start() override;
    void update() override;

    engine::Ref<engine::ui::Text> _text;
    std::optional<Counter> _counter;
};

}  // namespace nubo
