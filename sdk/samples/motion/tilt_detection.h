#pragma once

// Holds TiltDetection and TiltDetectionSample.

#include "sdk/components/inertial_measurement_unit.h"

namespace nubo {

/// Tells which way the board is tilted, by the accelerometer of the `InertialMeasurementUnit` on its object.
///
///     TiltDetection: {_tiltThreshold: 20, _restThreshold: 10}
class TiltDetection : public NuboComponent {
public:
    enum class TiltOrientation { Portrait, Landscape, Reverse_portrait, Reverse_landscape, Rest_pose, Unknown };

    TiltOrientation CurrentTiltOrientation = TiltOrientation::Portrait;  ///< `Unknown` after each connection.
    /// When the orientation changes, with the angle in degrees.
    engine::Event<TiltOrientation, float> OnNewTiltDetected;

    static void describe(engine::Describe<TiltDetection>& type);

    /// Degrees. Between the two, the orientation stays what it was.
    void SetRestAngleThreshold(float angle) { _restThreshold = angle; }
    void SetTiltAngleThreshold(float angle) { _tiltThreshold = angle; }
    void ComputeDeviceAngle(engine::Vec3 acc);
    void DetectNewTilt(TiltOrientation tiltOrientation, float tiltAngle);

private:
    void Initialize() override;
    void Shutdown() override {}
    void update() override;

    float _tiltThreshold = 0;
    float _restThreshold = 0;
    engine::Ref<InertialMeasurementUnit> _imu;
};

/// Prints the latest tilt of the `TiltDetection` on its object in the middle of the screen.
///
///     TiltDetectionSample: {}
class TiltDetectionSample : public engine::Component {
    void on_create() override;
    void on_gui() override;
    void HandleNewTiltDetected(TiltDetection::TiltOrientation tiltOrientation, float tiltAngle);

    std::string label;
};

}  // namespace nubo
