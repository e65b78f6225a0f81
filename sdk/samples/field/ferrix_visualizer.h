#pragma once

#include "sdk/components/magnetometer_manager.h"

namespace nubo {

/// A `MagnetometerManager` that puts a cube where each sensor is: green if it was sound at that moment, and otherwise
/// red. With gizmos shown, it also draws each sound sensor's field.
///
///     FerrixVisualizer: {}
class FerrixVisualizer : public MagnetometerManager {
    void on_start() override;
    void on_draw_gizmos() override;
    engine::Routine GenerateMatrix();

    engine::Ref<engine::Object> _ferrixContainer;
};

}  // namespace nubo
