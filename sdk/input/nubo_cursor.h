#pragma once

#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Moves its image over the screen as the magnet moves over the board. It sits on an `Image` with a `Box`.
///
///     NuboCursor: {Sensitivity: 0.5, DlvActiveAreaExtents: [15, 11]}
class NuboCursor : public MagnetTracker {
public:
    float Sensitivity = 0.5f;  ///< The share of the way to the magnet that it goes in each frame.
    /// Half the width and half the depth of the part of the board that covers the screen, in scene units.
    engine::Vec2 DlvActiveAreaExtents{15, 11};

    static void describe(engine::Describe<NuboCursor>& type);

private:
    void on_start() override;
    void late_update() override;
};

}  // namespace nubo
