#pragma once

// Holds ArUcoCameraCalibration.

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace ar {

/// The outcome of calibrating a camera, for the frame size that it is used with. Without images it counts for nothing.
///
///     ArUcoCameraCalibration: {image_count: 20, camera_matrix: [910, 0, 642, 0, 908, 355, 0, 0, 1]}
class ArUcoCameraCalibration : public engine::Component {
public:
    int image_count = 0;
    std::array<double, 9> camera_matrix{};  ///< Row by row.
    std::vector<double> distortion{0, 0, 0, 0};

    static void describe(engine::Describe<ArUcoCameraCalibration>& type);
};

}  // namespace ar
