#pragma once

#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Gives its object the pose of the `MagnetTracker` on it; queued poses are replayed one a frame.
///
///     MagnetController: {}
class MagnetController : public engine::Component {
    void on_start() override { _magnetTracker = object().get<MagnetTracker>(); }
    void update() override;

    engine::Ref<MagnetTracker> _magnetTracker;
};

}  // namespace nubo
