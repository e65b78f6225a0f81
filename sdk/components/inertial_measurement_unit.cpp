#include "sdk/components/inertial_measurement_unit.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"
#include "sdk/utility/list_extensions.h"

namespace nubo {

using engine::Quat;
using engine::Vec3;

void InertialMeasurementUnit::describe(engine::Describe<InertialMeasurementUnit>& type) {
    type.extends<NuboComponent>();
    type.field("AcquireGyroscopeData", &InertialMeasurementUnit::AcquireGyroscopeData);
    type.field("AcquireEarthFieldData", &InertialMeasurementUnit::AcquireEarthFieldData);
    type.field("AcquireAccelerometerData", &InertialMeasurementUnit::AcquireAccelerometerData);
    type.property("IsGyroInitialized", &InertialMeasurementUnit::IsGyroInitialized);
}
ENGINE_TYPE(InertialMeasurementUnit);

void InertialMeasurementUnit::Initialize() {
    {
        const std::lock_guard lock(mutex_);
        _gyroWindowTimer = 0;
        _initialEarthField = {};
        readings_.undisturbed = true;
        readings_.bias_known = false;
    }
    if (AcquireGyroscopeData) {
        listen(device()->Gyroscope().OnCalibratedData, &InertialMeasurementUnit::HandleGyroscopeCalibratedData);
        subscribe(messages::gyroscope);
    }
    if (AcquireAccelerometerData) {
        listen(device()->Accelerometer().OnCalibratedData, &InertialMeasurementUnit::HandleAccelerometerCalibratedData);
        subscribe(messages::acceleration);
    }
    if (AcquireEarthFieldData) {
        listen(device()->Magnetometer().OnEarthField, &InertialMeasurementUnit::HandleEarthField);
        subscribe(messages::earth_field);
    }
}

void InertialMeasurementUnit::Shutdown() { release_board(); }

void InertialMeasurementUnit::update() {
    const std::lock_guard lock(mutex_);
    if (has_reference()) {
        const Quat heading = Quat::look_rotation(cross(readings_.earth_field, Vec3::up));
        if (!std::exchange(_isInitialized, true)) _T0 = heading;
        _Tb = inverse(heading);
    }
    _gyroWindowTimer += engine::Clock::delta();
}

InertialMeasurementUnit::Readings InertialMeasurementUnit::readings() const {
    const std::lock_guard lock(mutex_);
    return readings_;
}

bool InertialMeasurementUnit::has_reference() const { return length_squared(_initialEarthField) >= 1e-10f; }

void InertialMeasurementUnit::RotateUsingEarthField(Quat initialRotation, engine::Object& target) const {
    const std::lock_guard lock(mutex_);
    if (_isInitialized) target.set_rotation(slerp(target.rotation(), initialRotation * _T0 * _Tb, 0.2f));
}

void InertialMeasurementUnit::RotateUsingGyroscope(engine::Object& target) const {
    target.set_local_rotation(target.local_rotation() * Quat::from_angle_axis(GyroEulerDt().y, Vec3::up));
}

void InertialMeasurementUnit::close_bias_window() {
    constexpr float still_variance = 0.01f;
    if (!_gyroValues.empty() && ListExtensions::Variance(_gyroValues) <= still_variance) {
        _gyroBias = ListExtensions::Mean(_gyroValues);
        readings_.bias_known = true;
    }
    _gyroValues.clear();
    _gyroWindowTimer = 0;
}

void InertialMeasurementUnit::HandleGyroscopeCalibratedData(std::uint8_t, std::uint8_t status,
                                                            const DalvaneAPI::Float3& angles) {
    constexpr float window_seconds = 1;
    if (status != 0) return;
    const Vec3 rate{angles[1], -angles[2], -angles[0]};
    const std::lock_guard lock(mutex_);
    if (_gyroWindowTimer < window_seconds) {
        _gyroValues.push_back(rate);
    } else {
        close_bias_window();
    }
    readings_.turn = (rate - _gyroBias) * IMU_T;
}

void InertialMeasurementUnit::HandleAccelerometerCalibratedData(std::uint8_t, std::uint8_t status,
                                                                const DalvaneAPI::Float3& acceleration) {
    if (status != 0) return;
    const std::lock_guard lock(mutex_);
    readings_.acceleration = {acceleration[1], acceleration[2], -acceleration[0]};
}

void InertialMeasurementUnit::HandleEarthField(const DalvaneAPI::Float3& earthField) {
    const Vec3 field{-earthField[0], earthField[2], -earthField[1]};
    const std::lock_guard lock(mutex_);
    readings_.earth_field = field;
    if (!_isInitialized || !has_reference()) _initialEarthField = field;
    const Vec3 drift = component_abs(field - _initialEarthField);
    const Vec3 allowed = component_abs(_initialEarthField) * 0.1f;
    readings_.undisturbed = drift.x < allowed.x && drift.y < allowed.y && drift.z < allowed.z;
}

}  // namespace nubo
