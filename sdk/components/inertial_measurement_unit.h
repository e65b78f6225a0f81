#pragma once

#include "protocol/bytes.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

/// How the board itself moves, by its gyroscope, its accelerometer and the earth's field. All in scene axes.
///
///     InertialMeasurementUnit: {AcquireGyroscopeData: true, AcquireEarthFieldData: true,
///                               AcquireAccelerometerData: false}
class InertialMeasurementUnit : public NuboComponent {
public:
    static constexpr float IMU_FREQUENCY = 60;  ///< Hertz.
    static constexpr float IMU_T = 1 / IMU_FREQUENCY;

    bool AcquireGyroscopeData = true;
    bool AcquireEarthFieldData = true;
    bool AcquireAccelerometerData = false;

    static void describe(engine::Describe<InertialMeasurementUnit>& type);

    /// The turn of one sample period in degrees, less the gyroscope's bias.
    engine::Vec3 GyroEulerDt() const { return readings().turn; }
    engine::Vec3 Acceleration() const { return readings().acceleration; }
    engine::Vec3 EarthField() const { return readings().earth_field; }
    /// On every axis the earth's field is within a tenth of what it was at the connection.
    bool NonDisturbedEarthField() const { return readings().undisturbed; }
    /// The bias has been measured, which takes a second of lying still.
    bool IsGyroInitialized() const { return readings().bias_known; }

    /// Each is one frame's step of turning `target` with the board. The first eases towards the heading, and does
    /// nothing before the earth's field is known; the second adds the latest turn about the vertical.
    void RotateUsingEarthField(engine::Quat initialRotation, engine::Object& target) const;
    void RotateUsingGyroscope(engine::Object& target) const;

private:
    struct Readings {
        engine::Vec3 turn, acceleration, earth_field;
        bool undisturbed = false;
        bool bias_known = false;
    };

    void Initialize() override;
    void Shutdown() override;
    void update() override;

    Readings readings() const;
    bool has_reference() const;
    void close_bias_window();
    void HandleGyroscopeCalibratedData(std::uint8_t id, std::uint8_t status, const DalvaneAPI::Float3& angles);
    void HandleAccelerometerCalibratedData(std::uint8_t id, std::uint8_t status,
                                           const DalvaneAPI::Float3& acceleration);
    void HandleEarthField(const DalvaneAPI::Float3& earthField);

    mutable std::mutex mutex_;  ///< Guards what follows.
    Readings readings_;
    float _gyroWindowTimer = 0;  ///< Game seconds.
    std::vector<engine::Vec3> _gyroValues;
    engine::Vec3 _gyroBias;
    engine::Vec3 _initialEarthField;  ///< Zero while there is no reference.
    engine::Quat _Tb;                 ///< The inverse of the present heading.
    engine::Quat _T0;                 ///< The first heading, which outlasts a lost link.
    bool _isInitialized = false;      ///< `_T0` has been taken.
};

}  // namespace nubo
