#pragma once

#include "sdk/components/inertial_measurement_unit.h"

namespace nubo {

/// Turns the object tagged "NuboModel" as the `InertialMeasurementUnit` on its own object feels the board turn: by the
/// earth's field while the board is still and that is undisturbed, and otherwise by the gyroscope.
///
///     IMUSample: {}
class IMUSample : public engine::Component {
    void on_start() override;
    void update() override;
    void on_gui() override;

    static constexpr float GYRO_STILL_THRESHOLD = 0.005f;  ///< Degrees a sample.

    engine::Ref<InertialMeasurementUnit> _imu;
    engine::Ref<engine::Object> _nuboModel;
    engine::Quat _initRotation;
};

}  // namespace nubo
